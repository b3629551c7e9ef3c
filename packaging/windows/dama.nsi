; The Windows installer, made by scripts/windows.sh with makensis from the staged files:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0 -DSTAGE=folder -DICON=dama.ico -DOUTFILE=dama-setup.exe dama.nsi
; Installed for the user alone, without administrator rights: the programs in the user's own
; programs folder, a Start menu entry, an uninstaller among the installed programs. The saved
; game lives in %APPDATA%\dama and is the user's: the uninstaller leaves it. /S installs and
; uninstalls silently.
; A 64-bit installer for the 64-bit programs (and for a wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\cz.dama.dama"

Name "dáma"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\dama"
InstallDirRegKey HKCU "${KEY}" "InstallLocation"
ShowInstDetails show
BrandingText "dáma ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "dáma"
VIAddVersionKey "FileDescription" "Installer of dáma, Czech draughts"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "© ${COPYRIGHT}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\dama.exe"
  File "${STAGE}\dama-engine.exe"
  File "${STAGE}\tarvik.obr"
  File "${STAGE}\README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; Started from the entry the game works in its own folder, where its pictures are.
  CreateShortcut "$SMPROGRAMS\dáma.lnk" "$INSTDIR\dama.exe" "" "$INSTDIR\dama.exe" 0 SW_SHOWNORMAL "" "Czech draughts"
  WriteRegStr HKCU "${KEY}" "DisplayName" "dáma"
  WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${KEY}" "DisplayIcon" "$INSTDIR\dama.exe"
  WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there; a folder the user filled stays.
Section Uninstall
  SetShellVarContext current
  Delete "$INSTDIR\dama.exe"
  Delete "$INSTDIR\dama-engine.exe"
  Delete "$INSTDIR\tarvik.obr"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\dáma.lnk"
  DeleteRegKey HKCU "${KEY}"
SectionEnd
