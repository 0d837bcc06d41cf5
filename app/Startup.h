#pragma once

namespace quillaro {

// Opens the first start page "frmDébut" as at program start: its load runs
// and reads "DEFAUT.txt" from the working directory. Needs a running
// QApplication.
void openFirstStartPage();

} // namespace quillaro
