// A header of crt/ that includes from the driver above it.
#include "run/run.h"
