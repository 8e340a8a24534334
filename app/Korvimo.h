#pragma once

namespace korvimo {

// The start-up sequence, the same behind every entry point: the application,
// its title and the main form, then the message loop until the form closes.
// An exception on the way is shown in the standard error box. Returns the
// program's exit status.
int RunTrainer();

}  // namespace korvimo
