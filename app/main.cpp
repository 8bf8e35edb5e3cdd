#include <cstdio>

// Placeholder entry point until the shell and the window exist.
int main(int argc, char** argv) {
  std::puts("pip - kin: the game's shell is not built yet.");
  return 0;
}
