// wsPostSettings: the module of the post-processor settings sheet. Its button opens the NC output
// settings form with the macro variable names of column S in the form's boxes. The module keeps
// no state.
#pragma once

namespace zel::sheets::wsPostSettings {

// S6 to S36, each read as a text (all of them before the form is touched), into TextBox_V0 to
// TextBox_V30 of the form's default instance (created with its initialisation on first use), S16
// and box 10 left out; then the form is shown modeless. A cell holding an error value ends the
// entry with the form untouched.
void openNcOutputSettingsFromSheet();

}  // namespace zel::sheets::wsPostSettings
