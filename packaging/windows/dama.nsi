; The Windows installer, made by scripts/windows.sh with makensis from the staged files:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0 -DCOPYRIGHT=... -DSTAGE=folder -DICON=dama.ico
;            -DOUTFILE=dama-1.0-setup.exe [-DURL=page] dama.nsi
; Installed for the user alone, without administrator rights: the programs in the user's own
; programs folder, a Start menu entry, an uninstaller among the installed programs. Its pages
; are in Czech or English, as the system's language is; the first shows the licence. The saved
; game lives in %APPDATA%\dama and is the user's: the uninstaller leaves it and says so. /S
; installs and uninstalls silently, /D=folder names the folder.
; A 64-bit installer for the 64-bit programs (and for a wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
!include "FileFunc.nsh"

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\cz.dama.dama"
!define PUBLISHER "the dáma developers"

; English first: the language of a system that speaks neither.
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Czech.nlf"
LangString RUNNING ${LANG_ENGLISH} \
  "dáma is running from $0.$\r$\nClose the game, then choose Retry."
LangString RUNNING ${LANG_CZECH} \
  "Hra dáma běží ze složky $0.$\r$\nZavřete ji a zvolte Opakovat."
LangString KEPT ${LANG_ENGLISH} \
  "The saved game stays in $APPDATA\dama\TARVIK.DAT; delete it yourself if you no longer want it."
LangString KEPT ${LANG_CZECH} \
  "Uložená hra zůstává v $APPDATA\dama\TARVIK.DAT; pokud ji už nechcete, smažte ji sami."
LangString SHORTCUT ${LANG_ENGLISH} "Czech draughts"
LangString SHORTCUT ${LANG_CZECH} "Česká dáma"

Name "dáma"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\dama"
InstallDirRegKey HKCU "${KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show
BrandingText "dáma ${VERSION}"
LicenseData "${STAGE}\LICENSE.txt"
UninstallText "$(KEPT)"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "dáma"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "Installer of dáma, Czech draughts"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "© ${COPYRIGHT}, MIT licence"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Every file the installer puts in a folder: the uninstaller and an install to another folder
; remove these and no more, so a folder the user filled stays.
!macro REMOVE_FILES FOLDER
  Delete "${FOLDER}\dama.exe"
  Delete "${FOLDER}\dama-engine.exe"
  Delete "${FOLDER}\tarvik.obr"
  Delete "${FOLDER}\README.txt"
  Delete "${FOLDER}\LICENSE.txt"
  Delete "${FOLDER}\NOTICES.txt"
  Delete "${FOLDER}\uninstall.exe"
  RMDir "${FOLDER}"
!macroend

; A running game holds its program open for writing: asks to close it while it does, and stops
; without a change if the user will not (or, silent, at once).
!macro CLOSED_GAME UN
Function ${UN}ClosedGame  ; the folder on the stack
  Exch $0
  Push $1
  retry:
  IfFileExists "$0\dama.exe" 0 closed
  ClearErrors
  FileOpen $1 "$0\dama.exe" a
  IfErrors 0 open
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(RUNNING)" /SD IDCANCEL IDRETRY retry
  Abort "$(RUNNING)"
  open:
  FileClose $1
  closed:
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro CLOSED_GAME ""
!insertmacro CLOSED_GAME "un."

Section
  SetShellVarContext current
  ; An earlier install elsewhere goes once this one is in place: no second copy is left.
  ReadRegStr $R0 HKCU "${KEY}" "InstallLocation"
  Push "$INSTDIR"
  Call ClosedGame
  StrCmp $R0 "" checked
  StrCmp $R0 "$INSTDIR" checked
  Push $R0
  Call ClosedGame
  checked:

  SetOutPath "$INSTDIR"
  File "${STAGE}\dama.exe"
  File "${STAGE}\dama-engine.exe"
  File "${STAGE}\tarvik.obr"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\NOTICES.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  StrCmp $R0 "" moved
  StrCmp $R0 "$INSTDIR" moved
  !insertmacro REMOVE_FILES $R0
  moved:
  ; Started from the entry the game works in its own folder, where its pictures are.
  CreateShortcut "$SMPROGRAMS\dáma.lnk" "$INSTDIR\dama.exe" "" "$INSTDIR\dama.exe" 0 SW_SHOWNORMAL \
    "" "$(SHORTCUT)"
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr HKCU "${KEY}" "DisplayName" "dáma"
  WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${KEY}" "Publisher" "${PUBLISHER}"
  WriteRegDWORD HKCU "${KEY}" "EstimatedSize" $0
  !ifdef URL
    WriteRegStr HKCU "${KEY}" "URLInfoAbout" "${URL}"
  !endif
  WriteRegStr HKCU "${KEY}" "DisplayIcon" "$INSTDIR\dama.exe"
  WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
SectionEnd

Section Uninstall
  SetShellVarContext current
  Push "$INSTDIR"
  Call un.ClosedGame
  !insertmacro REMOVE_FILES "$INSTDIR"
  Delete "$SMPROGRAMS\dáma.lnk"
  DeleteRegKey HKCU "${KEY}"
  DetailPrint "$(KEPT)"
SectionEnd
