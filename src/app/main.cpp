#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  std::string cmd = argc > 1 ? argv[1] : "play";
  std::fprintf(stderr, "quorvex: '%s' is not available yet\n", cmd.c_str());
  return 2;
}
