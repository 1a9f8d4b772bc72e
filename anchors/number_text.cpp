#include "anchors/anchor.h"
