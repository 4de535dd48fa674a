#pragma once

// A price from the tables as the game shows and charges it: truncated toward zero and held to
// the int range (0 for a value that is not a number). A prop or theme priced 9.9 costs 9 coins.
int truncatePrice(float price);
