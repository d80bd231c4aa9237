; The installer of Velora for Windows: both programs into Program Files, an entry in
; the Start menu, the session files' associations with the program and its icon,
; an entry in Apps & features, and an uninstaller that takes away each of these.
; Recordings live in each user's data folder and stay when Velora goes.
;
; makensis -DVERSION=1.0 -DBINDIR=... -DICON=... -DOUTFILE=... velora-setup.nsi

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velora"

Name "Velora ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Velora"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\velora.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A file type whose open command is the program, shown with the program's icon.
!macro Associate EXTENSION CLASS DESCRIPTION
  WriteRegStr HKLM "Software\Classes\${EXTENSION}" "" "${CLASS}"
  WriteRegStr HKLM "Software\Classes\${CLASS}" "" "${DESCRIPTION}"
  WriteRegStr HKLM "Software\Classes\${CLASS}\DefaultIcon" "" "$INSTDIR\velora.exe,0"
  WriteRegStr HKLM "Software\Classes\${CLASS}\shell\open\command" "" '"$INSTDIR\velora.exe" "%1"'
!macroend

; The extension goes only while it still names our class: another program may have
; taken it since.
!macro Dissociate EXTENSION CLASS
  ReadRegStr $0 HKLM "Software\Classes\${EXTENSION}" ""
  StrCmp $0 "${CLASS}" 0 +2
    DeleteRegKey HKLM "Software\Classes\${EXTENSION}"
  DeleteRegKey HKLM "Software\Classes\${CLASS}"
!macroend

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Velora"
  SetOutPath "$INSTDIR"
  File "${BINDIR}\velora.exe"
  File "${BINDIR}\velora-cli.exe"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Velora.lnk" "$INSTDIR\velora.exe" "" "$INSTDIR\velora.exe" 0

  !insertmacro Associate ".velR" "Velora.Session" "Velora session"
  !insertmacro Associate ".vel" "Velora.Recording" "Velora real-time recording"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Velora"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velora.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

  ; Explorer redraws the files' icons.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\velora.exe"
  Delete "$INSTDIR\velora-cli.exe"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\Velora.lnk"

  !insertmacro Dissociate ".velR" "Velora.Session"
  !insertmacro Dissociate ".vel" "Velora.Recording"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
