#include "Korvimo.h"

// The program takes no command line.
int main() { return korvimo::RunTrainer(); }
