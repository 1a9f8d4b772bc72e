#include "anchors/anchors_file.h"
