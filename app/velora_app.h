#pragma once

#include <wx/app.h>

class VeloraFrm;

class VeloraFrmApp : public wxApp
{
public:
    bool OnInit() override;
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override;

    // The session file named on the command line, as given; opened at start.
    static void SetStartFile(const wxString& path);

private:
    static wxString& StartFile();
};

// Routes the core units' messages to message boxes without a parent window.
void InstallMessageBoxSink();
