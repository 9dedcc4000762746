/*
 * Numbers the host dialog's template and the date picker in it.
 */
#pragma once

#define IDD_HOST 100
#define IDC_DATE 1000
