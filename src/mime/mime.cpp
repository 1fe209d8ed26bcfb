/*
 * Starts GMime exactly once for the whole program, whoever calls first.
 */
#include "mime/mime.h"

#include <gmime/gmime.h>

#include <mutex>

namespace krt::mime {

void InitialiserMime() {
    static std::once_flag fait;
    std::call_once(fait, [] { g_mime_init(); });
}

}  // namespace krt::mime
