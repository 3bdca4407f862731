// The arguments are the bytes the program was given.
#include "app/process_start.h"

namespace app {

ProcessStart::ProcessStart(int argc, char** argv) : arguments_(argv, argv + argc) {
    for (std::string& argument : arguments_) values_.push_back(argument.data());
    values_.push_back(nullptr);
}

}  // namespace app
