#include "results/rating_list.h"
