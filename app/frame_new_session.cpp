/*
 * Copies the texts of the new-session dialog unchanged into PatientEntries, from which
 * FillPatientHeader fills the view's header before the port is opened.
 */
#include "app/velora_frm.h"
#include "dialogs/new_person_dlg.h"
#include "data/patient_entries.h"

void VeloraFrm::FillSessionHeader(const NewPersonDlg& dialog)
{
    PatientEntries entries;
    entries.name = dialog.GetPatientName();
    entries.age = dialog.GetAgeText();
    entries.height = dialog.GetHeightText();
    entries.weight = dialog.GetWeightText();
    entries.sex = dialog.GetSexText();
    entries.comments = dialog.GetComments();
    FillPatientHeader(m_view.m_patient, entries);
}
