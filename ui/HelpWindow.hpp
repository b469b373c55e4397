// The program's short help page, shipped inside it, in a window of its own beside the form.
#pragma once

class TForm;

// Made on first use, then brought to the front; it closes with the form.
void ShowHelp(TForm& owner);
