// `quorvex sim`: the headless game on stdin and stdout; see app/sim_protocol.h.
#include <iostream>

#include "app/commands.h"
#include "app/help.h"
#include "app/sim_protocol.h"

namespace qv::app {

int RunSim(const Args& args) {
  SimOptions options;
  if (auto error = ParseSimOptions(args, options)) {
    std::cerr
        << "quorvex sim: " << *error << "\n"
        << "usage: quorvex sim [--data DIR] [--levels DIR] [--prefs FILE|:memory:] [--seed N] [--fps N] "
           "[--size WxH] [--lang CODE]\n"
        << HelpHint("sim");
    return 2;
  }
  SimSession session(options);
  return session.Run(std::cin, std::cout);
}

}  // namespace qv::app
