#include "calc/ordo_command.h"
