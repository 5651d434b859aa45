#pragma once
// A statement catalogue filled for one dialect, apart from the process-wide one.

#include "editor/logic/StatementTable.h"

inline editor::StatementCatalogue catalogueFor(bool pbpMode)
{
    editor::StatementCatalogue catalogue;
    editor::InitPBPCodes(catalogue, pbpMode);
    return catalogue;
}
