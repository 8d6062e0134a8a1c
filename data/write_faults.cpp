/*
 * Holds one hook and one flag for the whole process as function-local statics, each built on first
 * use, so a setter works even during another unit's static initialization.
 */
#include "data/write_faults.h"

#include <utility>

namespace data {
namespace {

WriteFaultHook& Hook() {
    static WriteFaultHook hook;
    return hook;
}

bool& Unnamed() {
    static bool allowed = true;
    return allowed;
}

}  // namespace

void SetWriteFaultHook(WriteFaultHook hook) { Hook() = std::move(hook); }

int WriteFaultAt(WriteStep step, const std::string& fileName) {
    const WriteFaultHook& hook = Hook();
    return hook ? hook(step, fileName) : 0;
}

void SetUnnamedTemporaries(bool allowed) { Unnamed() = allowed; }

bool UnnamedTemporaries() { return Unnamed(); }

}  // namespace data
