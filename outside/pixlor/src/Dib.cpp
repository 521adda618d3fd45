#include <pixlor/Dib.h>
