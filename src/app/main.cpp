/*
 * Hands the arguments and standard streams to app::Main, whose result becomes the exit code.
 */
#include <iostream>

#include "app/Program.h"

int main(int argc, char** argv) { return app::Main(argc, argv, std::cout, std::cerr); }
