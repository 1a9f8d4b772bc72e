#pragma once

// What both stand-in calculators share: reading the control file that a test
// names in QUORVEL_FAKE_CONTROL, and the directives that do the same in both.
// One directive per line: a word, one blank, then its argument.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace standin {

struct Directive {
    std::string word;
    std::string arg;
};

// Without QUORVEL_FAKE_CONTROL there are no directives: a plain successful run.
inline std::vector<Directive> read_control()
{
    std::vector<Directive> list;
    const char *path = std::getenv("QUORVEL_FAKE_CONTROL");
    if (!path || !*path)
        return list;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const auto blank = line.find(' ');
        if (blank == std::string::npos)
            list.push_back({line, std::string()});
        else
            list.push_back({line.substr(0, blank), line.substr(blank + 1)});
    }
    return list;
}

inline void out(const std::string &bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

inline std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_file(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string from_hex(const std::string &hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Directives that mean the same in both stand-ins. Returns false for a word
// it does not know, so that the caller can try its own.
inline bool run_common(const Directive &d, int argc, char **argv)
{
    if (d.word == "print") {
        out(d.arg + "\n");
    } else if (d.word == "print_crlf") {
        out(d.arg + "\r\n");
    } else if (d.word == "print_cr") {
        out(d.arg + "\r");
    } else if (d.word == "print_raw") {
        out(from_hex(d.arg));
    } else if (d.word == "print_file") {
        out(read_file(d.arg));
    } else if (d.word == "flood") {
        std::string block;
        const long n = std::stol(d.arg);
        for (long i = 1; i <= n; ++i) {
            block += "line " + std::to_string(i) + "\n";
            if (block.size() > 65536) {
                out(block);
                block.clear();
            }
        }
        out(block);
    } else if (d.word == "flood_bytes") {
        std::string block;
        for (long left = std::stol(d.arg); left > 0; left -= 80) {
            block += left >= 80 ? std::string(79, 'x') + "\n" : std::string(std::size_t(left), 'x');
            if (block.size() > 65536) {
                out(block);
                block.clear();
            }
        }
        out(block);
    } else if (d.word == "sleep") {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::stol(d.arg)));
    } else if (d.word == "pidfile") {
        write_file(d.arg, std::to_string(getpid()) + "\n");
    } else if (d.word == "record_args") {
        std::string lines;
        for (int i = 0; i < argc; ++i)
            lines += std::string(argv[i]) + "\n";
        write_file(d.arg, lines);
    } else if (d.word == "record_cwd") {
        char buf[4096];
        write_file(d.arg, std::string(getcwd(buf, sizeof buf) ? buf : "") + "\n");
    } else if (d.word == "exit") {
        std::fflush(stdout);
        std::exit(std::stoi(d.arg));
    } else if (d.word == "signal") {
        std::fflush(stdout);
        std::signal(std::stoi(d.arg), SIG_DFL);
        std::raise(std::stoi(d.arg));
    } else {
        return false;
    }
    return true;
}

}  // namespace standin
