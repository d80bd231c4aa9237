#pragma once

struct SessionSaveResult;

// A recording that velora-cli saved joins the library, so that it is listed before
// the next scan. The library is a convenience: a failure to write it is told on
// standard error and never fails the save.
void AddSavedToLibrary(const SessionSaveResult& result);
