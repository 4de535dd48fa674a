/*
 * Compares as a double, which holds both limits exactly, before the cast.
 */
#include "data/Price.hpp"

#include <climits>

int truncatePrice(float price)
{
    double real = price;
    if (real != real) return 0;
    if (real >= 2147483648.0) return INT_MAX;
    if (real <= -2147483649.0) return INT_MIN;
    return static_cast<int>(real);
}
