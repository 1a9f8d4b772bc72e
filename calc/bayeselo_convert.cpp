#include "calc/bayeselo_convert.h"
