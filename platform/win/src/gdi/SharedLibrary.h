// A shared library opened while the program runs, for calls it makes only once it needs them:
// until then neither the library's code nor the libraries it brings come into its memory.
#pragma once

#include <string>

namespace gdi {

class SharedLibrary {
public:
    // Opens `file` for good (what is made through it lives as long as the program); when it
    // cannot, says on standard error why and what is then not possible (`without`).
    SharedLibrary(const std::string& file, std::string without);

    // Points `call` at the library's `symbol`, or at nothing, saying so, when it has none.
    template <typename Call>
    void find(Call& call, const char* symbol) {
        call = reinterpret_cast<Call>(lookUp(symbol));
    }
    // Whether the library opened and had every call asked for.
    bool complete() const { return complete_; }

private:
    void* lookUp(const char* symbol);

    std::string file_;
    std::string without_;
    void* handle_ = nullptr;
    bool complete_ = false;
};

}  // namespace gdi
