#include <numbra/Numbra.h>
