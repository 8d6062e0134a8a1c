#include "data/write_faults.h"

#include <utility>

namespace data {
namespace {

WriteFaultHook& Hook() {
    static WriteFaultHook hook;
    return hook;
}

}  // namespace

void SetWriteFaultHook(WriteFaultHook hook) { Hook() = std::move(hook); }

int WriteFaultAt(WriteStep step, const std::string& fileName) {
    const WriteFaultHook& hook = Hook();
    return hook ? hook(step, fileName) : 0;
}

}  // namespace data
