#include "app/velora_app.h"

wxIMPLEMENT_APP(VeloraFrmApp);
