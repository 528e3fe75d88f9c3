// Runs a test program as a person runs it from a shell: with the standard input, output and
// error open and no other descriptor. ctest leaves some of its own open to what it starts, and
// a program that closes a descriptor by a number it did not open (a child made by fork closing
// what its parent held) would go unseen while a number below its own stayed taken.
//   from_a_shell PROGRAM [ARGUMENTS...]
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: from_a_shell PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  if (::close_range(3, ~0U, 0) != 0) {
    std::fprintf(stderr, "from_a_shell: descriptors not closed: %s\n", std::strerror(errno));
    return 2;
  }
  ::execv(argv[1], argv + 1);
  std::fprintf(stderr, "from_a_shell: %s: %s\n", argv[1], std::strerror(errno));
  return 127;
}
