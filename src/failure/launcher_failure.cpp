/*
** Every failure leaves as the same exception type, so the entry point's one
** handler needs to know nothing of the ids.
*/
#include "failure/launcher_failure.h"

#include <stdexcept>
#include <string>

namespace tessarwick {

void throw_failure(Failure failure) {
    throw std::runtime_error(std::string(failure_text(failure)));
}

}  // namespace tessarwick
