// The shared checks of a required text field and of a date field. Their messages belong to
// the main window.
#pragma once

class TMujEdit;
class TDatumEdit;

// Trims the text, cuts it to the field's maximum length, and requires it when `PPovinna`.
bool KontrolaMujEdit(TMujEdit *PMujEdit, bool PPovinna);
// True when the field holds a valid day.month.year date; a required empty or invalid one
// is reported and gets the focus.
bool KontrolaDatum(TDatumEdit *PDatum, bool PPovinna);
