/* Resource ids of the example (read by the C compiler and by windres). */
#ifndef DATE_DIALOG_IDS_H
#define DATE_DIALOG_IDS_H

#define IDD_DATE_DIALOG 100
#define IDB_DROPDOWN 130
#define IDB_DROPDOWN_DISABLED 131
#define IDC_DATE 1000
#define IDC_DATE_STATE 1001
#define IDC_READ_ONLY 1002

#endif
