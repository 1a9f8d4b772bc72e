// bayeselo: reads BayesElo's command script on standard input and rates the
// games with BayesElo's model, printing its classic ratings table.

#include "session.h"

#include <iostream>

int main()
{
    std::ios::sync_with_stdio(false);
    bayeselo::Session session(std::cout);
    return session.run(std::cin);
}
