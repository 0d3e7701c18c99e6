#include "formats/console_io.h"

int main() { return 0; }
