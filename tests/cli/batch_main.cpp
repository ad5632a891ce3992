// The batch jobs alone, for the tests, until the program's own main runs them.
#include "batch.h"

int main(int argc, char** argv) { return tessaly::runBatch(argc, argv); }
