#pragma once

// Resource numbers of the window program, shared by res/ostrevo.rc and the
// code that loads them. Plain defines, so the resource compiler reads them too.

// The circuit picture as PNG: drawn for 96 DPI, and twice as large for
// screens of 150 % and more.
#define OSTREVO_IDR_CIRCUIT 101
#define OSTREVO_IDR_CIRCUIT_2X 102
// The pair window's other topologies, in the same two sizes: the reference
// across R2 (a feedback pin or a shunt reference), and a negative regulator.
#define OSTREVO_IDR_CIRCUIT_FEEDBACK 103
#define OSTREVO_IDR_CIRCUIT_FEEDBACK_2X 104
#define OSTREVO_IDR_CIRCUIT_NEGATIVE 105
#define OSTREVO_IDR_CIRCUIT_NEGATIVE_2X 106
