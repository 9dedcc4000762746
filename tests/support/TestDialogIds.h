// Ids of the test dialog template (TestDialog.rc); also read by windres.
#pragma once

#define IDD_TEST_DIALOG 9000
#define IDD_TEST_DIALOG_SHOWNONE 9001
#define IDC_TEST_PICKER 1000
#define IDC_TEST_EDIT 1008

// The same controls with text labels before the picker and the edit, and a
// mnemonic on the Cancel button.
#define IDD_TEST_LABELLED_DIALOG 9002
#define IDC_TEST_PICKER_LABEL 1009
#define IDC_TEST_EDIT_LABEL 1010
