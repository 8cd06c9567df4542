#pragma once

#include <vector>

struct cJSON;

namespace qxjsonlh {

// One member of an object: its name and its value, which may belong to another tree.
struct Member {
    const char* name;
    const cJSON* value;
};

// A tree whose object `object` holds `members` in place of its own: a document assembled from parts
// owned elsewhere, printed or compared without building it.
struct Splice {
    const cJSON* object;
    const std::vector<Member>& members;
};

}  // namespace qxjsonlh
