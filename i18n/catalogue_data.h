#pragma once

#include <cstddef>

// Raw catalogue tables, UTF-8, turned into QHash tables once by catalogue.cpp.
namespace i18n::data {

struct Entry {
    const char *key;
    const char *text;
};

extern const Entry fr[];
extern const Entry en[];
extern const Entry es[];
extern const Entry nl[];
extern const Entry de[];
extern const std::size_t fr_size, en_size, es_size, nl_size, de_size;

}  // namespace i18n::data
