#pragma once

// The evaluation's start-up tables; called once before any position is set up.
void InitTables();
