// A loader: loads a module in the background and shows the module's movie inside itself,
// at the loader's own place and scale. A load that fails leaves the loader empty and says
// why on the trace.
#pragma once

#include <string>

#include "runtime/display_object.h"

namespace rt {

class Loader : public DisplayObject {
public:
    Loader();
    // Starts loading the module `name` from the program's folder.
    void load(std::string name);

    const std::string& source() const { return source_; }
    bool loaded() const { return loaded_; }

private:
    void show(Ptr movie);

    std::string source_;
    bool loaded_ = false;
};

}  // namespace rt
