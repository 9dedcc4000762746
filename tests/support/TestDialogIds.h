// Ids of the test dialog template (TestDialog.rc); also read by windres.
#pragma once

#define IDD_TEST_DIALOG 9000
#define IDD_TEST_DIALOG_SHOWNONE 9001
#define IDC_TEST_PICKER 1000
#define IDC_TEST_EDIT 1008
