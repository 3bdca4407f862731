; The lesson's Windows installer: per user, without administrator rights, into the user's
; own programs folder, with Start-menu entries for the lesson and its textbook. It installs
; the runnable tree as the build made it; the uninstaller removes exactly the files and
; folders it installed (lists written by the build), its Start-menu entries and its
; registry key, and nothing else. The build defines TREE (the runnable tree), VERSION,
; ICON, FILES and REMOVALS (the lists) and OUTPUT.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define NAME "الأقاليم المناخية فى مصر"
!define TEXTBOOK "الكتاب المدرسى - الأقاليم المناخية فى مصر"
!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\EgyptClimateLesson"

Name "${NAME}"
OutFile "${OUTPUT}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\EgyptClimateLesson"
InstallDirRegKey HKCU "${KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Arabic"
!insertmacro MUI_LANGUAGE "English"

Section "Install"
  SetShellVarContext current
  !include "${FILES}"
  File "/oname=$INSTDIR\lesson.ico" "${ICON}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\lesson.exe" "" "$INSTDIR\lesson.ico"
  CreateShortCut "$SMPROGRAMS\${TEXTBOOK}.lnk" "$INSTDIR\book_u3_l2.exe" "" "$INSTDIR\lesson.ico"
  WriteRegStr HKCU "${KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${KEY}" "DisplayIcon" "$INSTDIR\lesson.ico"
  WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$SMPROGRAMS\${TEXTBOOK}.lnk"
  !include "${REMOVALS}"
  Delete "$INSTDIR\lesson.ico"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${KEY}"
SectionEnd
