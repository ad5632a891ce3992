#pragma once
// What the command line asks of the program as it starts: a batch job, the full-screen program
// (perhaps with a data file to open), or something it does not understand.
#include <string>
#include <vector>

namespace tessaly {

struct StartArguments {
  enum Kind { screen, batch, usage } kind = screen;
  // screen: the data file to open at start, made absolute from the directory the program was
  // started in (the program enters its default directory later); empty for none.
  std::string dataFile;
  // usage: what is wrong, in words for "zq481: ...".
  std::string error;
};

// argv[1] a batch command, or --help, -h or --version anywhere: batch. Otherwise the arguments
// are the toolkit's options and at most one data file (a name ending in .DAT, any case);
// anything else is a usage error, with the nearest command or option when one is close.
StartArguments readStartArguments(int argc, char** argv);

// The word of words nearest to word (a letter wrong, missing, extra or two swapped; case is
// ignored), or empty when none is close enough to be what was meant.
std::string nearestWord(const std::string& word, const std::vector<std::string>& words);

}  // namespace tessaly
