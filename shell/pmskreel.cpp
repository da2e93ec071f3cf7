#include "shell/Program.h"

int main() { return SkreelMain(); }
