// bayeselo: reads BayesElo's command script on standard input and rates the
// games with BayesElo's model, printing its current ratings table (with the points, Σ).

#include "session.h"

#include <iostream>

int main()
{
    std::ios::sync_with_stdio(false);
    bayeselo::Session session(std::cout);
    return session.run(std::cin);
}
