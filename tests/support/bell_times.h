// Bell times made of the given times, the first shift's and the second's from lesson 1 on, for
// the tests that say which bells a school rings.
#pragma once

#include <initializer_list>

#include "data/school.h"

namespace testing_support {

inline data::BellTimes Bells(std::initializer_list<const char*> first,
                             std::initializer_list<const char*> second) {
    data::BellTimes bells;
    int i = 1;
    for (const char* t : first) bells.At(1, i++) = t;
    i = 1;
    for (const char* t : second) bells.At(2, i++) = t;
    return bells;
}

}  // namespace testing_support
