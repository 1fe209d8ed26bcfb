/*
 * Appends one catalogue message to the shared error text and marks the check as failed.
 */
#include "regles/messages.h"

namespace krt {

void AjoutErreur(std::string& erreurs, bool& ok, long long n, CodeErreur code) {
    erreurs += MessageErreur(code, n);
    ok = false;
}

}  // namespace krt
