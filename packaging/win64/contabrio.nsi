; The Windows installer of Contabrio, made by scripts/win64-package with
; makensis:
;   makensis -DVERSION=1.00.0001 -DVERSION_QUAD=1.0.0.1 -DPUBLISHER=... \
;            -DWEB=... -DHELP_LINK=... -DMSI_UPGRADE_CODE=<the MSI's> \
;            -DSTAGE=<folder> -DFILES=<files.nsh> -DOUTFILE=<setup.exe> contabrio.nsi
; STAGE is the folder the zip holds; FILES defines the macros InstallFiles
; and UninstallFiles, one line per file and folder of STAGE, so that the
; uninstaller removes exactly what was installed and nothing else.
;
; 64-bit. Two kinds of installation, each with its own folder, Start menu,
; entry in the list of installed programs and uninstaller:
;   for every user   Program Files, the common Start menu, HKLM (needs an
;                    administrator)
;   for one user     %LOCALAPPDATA%\Programs\Contabrio, the user's Start
;                    menu, HKCU (needs no administrator)
; A page chooses; /AllUsers or /CurrentUser choose for a silent install (/S).
; Without either, an administrator installs for every user, anyone else for
; himself, and an existing installation of the one user keeps its kind.
; /D=<folder> (quoted or not) picks the folder.
; Where the Windows Installer package (contabrio.wxs) has installed
; Contabrio, for every user or for this one, the installer refuses at once
; (exit code 2), and so does the package where this installer has: one
; folder, one entry, one uninstaller.
; Installing over an installed copy of the same kind first removes that
; copy's files with its own uninstaller, in place, then installs these.
;
; A running Contabrio keeps its files from being replaced or removed, so both
; the installer and the uninstaller look for one started from the folder
; they are about to change before changing anything, and ask for it to be
; closed (Retry/Cancel). Silent, they end at once with exit code 2 and
; change nothing. An uninstaller that could not remove a file of its own
; says so, ends with exit code 2 and keeps itself, its entry and its
; shortcut, so that it can be run again.
;
; The entry's quiet uninstall command runs the uninstaller in place (_?=),
; so that whoever runs it waits for it and gets its exit code (an NSIS
; uninstaller run otherwise copies itself away and returns at once); its
; own file and the folder go just after it has ended.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
; An administrator is asked to elevate (he may install for everyone); anyone
; else runs as himself and may install for himself only.
RequestExecutionLevel highest

!include "MUI2.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"
!include "nsDialogs.nsh"

!define APP "Contabrio"
!define EXE "contabrio.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
; Exit code of an installer or uninstaller that ended without changing
; anything, or that could not finish (NSIS's own "aborted by the script").
!define EXIT_REFUSED 2

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1040 "ProductName" "${APP}"
VIAddVersionKey /LANG=1040 "FileDescription" "Installazione di ${APP}"
VIAddVersionKey /LANG=1040 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1040 "LegalCopyright" "GNU GPL 3.0 o successiva"

; "AllUsers" or "CurrentUser".
Var Mode
; The account may install for every user.
Var MayAllUsers
; The folder came from /D= and stays whatever the kind.
Var FixedDir
Var ModePage.AllUsers
Var ModePage.CurrentUser

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunProgram

!insertmacro MUI_PAGE_WELCOME
; The GPL asks nothing of whoever only runs the program: the page informs,
; Next goes on.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceNote)"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\licenses\COPYING.txt"
Page custom ModePageShow ModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one used where the system's is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Italian"

LangString LicenceNote ${LANG_ITALIAN} "${APP} è software libero: lo si può usare, copiare, studiare, modificare e ridistribuire secondo questa licenza. Qt e le altre librerie hanno le loro licenze nella cartella licenses."
LangString LicenceNote ${LANG_ENGLISH} "${APP} is free software: you may use, copy, study, change and share it under this licence. Qt and the other libraries have their licences in the licenses folder."
LangString ShortcutNote ${LANG_ITALIAN} "Esercizi sulle quattro operazioni"
LangString ShortcutNote ${LANG_ENGLISH} "Exercises in the four arithmetic operations"
LangString ModeTitle ${LANG_ITALIAN} "Per chi installare"
LangString ModeTitle ${LANG_ENGLISH} "Who to install for"
LangString ModeSubtitle ${LANG_ITALIAN} "Scegli se ${APP} sarà di tutti gli utenti del computer o solo tuo."
LangString ModeSubtitle ${LANG_ENGLISH} "Choose whether ${APP} is for every user of this computer or only for you."
LangString ModeAllUsers ${LANG_ITALIAN} "Per tutti gli utenti di questo computer (in Programmi; servono i diritti di amministratore)"
LangString ModeAllUsers ${LANG_ENGLISH} "For every user of this computer (in Program Files; needs administrator rights)"
LangString ModeCurrentUser ${LANG_ITALIAN} "Solo per me (nella mia cartella; non servono i diritti di amministratore)"
LangString ModeCurrentUser ${LANG_ENGLISH} "Only for me (in my own folder; needs no administrator rights)"
LangString ModeNoAdmin ${LANG_ITALIAN} "Solo un amministratore può installare ${APP} per tutti gli utenti."
LangString ModeNoAdmin ${LANG_ENGLISH} "Only an administrator can install ${APP} for every user."
LangString Running ${LANG_ITALIAN} "${APP} è aperto da $R9.$\r$\n$\r$\nChiudi ${APP}, poi scegli Riprova; Annulla lascia tutto com'è."
LangString Running ${LANG_ENGLISH} "${APP} is open from $R9.$\r$\n$\r$\nClose ${APP}, then choose Retry; Cancel leaves everything as it is."
LangString Unchanged ${LANG_ITALIAN} "${APP} è aperto: nulla è stato cambiato."
LangString Unchanged ${LANG_ENGLISH} "${APP} is open: nothing was changed."
LangString OldNotRemoved ${LANG_ITALIAN} "La versione installata di ${APP} non si è potuta togliere (codice $R8): nulla è stato installato."
LangString OldNotRemoved ${LANG_ENGLISH} "The installed version of ${APP} could not be removed (code $R8): nothing was installed."
LangString NotRemoved ${LANG_ITALIAN} "Alcuni file di ${APP} in $INSTDIR non si sono potuti togliere. ${APP} resta nell'elenco dei programmi: chiudi ogni programma che li usa e disinstalla di nuovo."
LangString NotRemoved ${LANG_ENGLISH} "Some files of ${APP} in $INSTDIR could not be removed. ${APP} stays in the list of programs: close whatever uses them and uninstall again."
LangString UnNeedAdmin ${LANG_ITALIAN} "Solo un amministratore può disinstallare ${APP} installato per tutti gli utenti."
LangString UnNeedAdmin ${LANG_ENGLISH} "Only an administrator can uninstall ${APP} installed for every user."
LangString NeedAdmin ${LANG_ITALIAN} "Solo un amministratore può installare ${APP} per tutti gli utenti: /CurrentUser lo installa per te."
LangString NeedAdmin ${LANG_ENGLISH} "Only an administrator can install ${APP} for every user: /CurrentUser installs it for you."
LangString MsiInstalled ${LANG_ITALIAN} "${APP} è già installato su questo computer dal suo pacchetto Windows Installer (MSI), di solito dall'amministratore: lo si aggiorna e disinstalla con quel pacchetto. Nulla è stato cambiato."
LangString MsiInstalled ${LANG_ENGLISH} "${APP} is already installed on this computer by its Windows Installer package (MSI), usually by the administrator: that package upgrades and uninstalls it. Nothing was changed."
LangString BadFolder ${LANG_ITALIAN} "La cartella data con /D= non è un percorso completo ($INSTDIR): nulla è stato cambiato."
LangString BadFolder ${LANG_ENGLISH} "The folder given with /D= is not a full path ($INSTDIR): nothing was changed."

!include "${FILES}"

; Whether ${EXE} in DIR is running: Windows keeps a running program's file
; from being opened for writing. Pushes 1 or 0.
!macro IsRunningFrom DIR
  ${If} ${FileExists} "${DIR}\${EXE}"
    ClearErrors
    FileOpen $R7 "${DIR}\${EXE}" a
    ${If} ${Errors}
      Push 1
    ${Else}
      FileClose $R7
      Push 0
    ${EndIf}
  ${Else}
    Push 0
  ${EndIf}
!macroend

; Waits, asking, until no Contabrio runs from DIR; Cancel (and silently, at
; once) ends with EXIT_REFUSED, nothing changed.
!macro WaitUntilClosed DIR
  StrCpy $R9 "${DIR}"
  ${Do}
    !insertmacro IsRunningFrom "$R9"
    Pop $R6
    ${If} $R6 == 0
      ${Break}
    ${EndIf}
    ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY`
      ${Continue}
    ${EndIf}
    DetailPrint "$(Unchanged)"
    SetErrorLevel ${EXIT_REFUSED}
    Abort "$(Unchanged)"
  ${Loop}
!macroend

; The folder of the kind's installed copy, or "".
!macro InstalledLocation MODE OUT
  ${If} ${MODE} == "AllUsers"
    ReadRegStr ${OUT} HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${Else}
    ReadRegStr ${OUT} HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${EndIf}
!macroend

Function SetMode  ; $0: AllUsers or CurrentUser
  StrCpy $Mode $0
  ${If} $Mode == "AllUsers"
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ${If} $FixedDir == ""
    !insertmacro InstalledLocation $Mode $1
    ${If} $1 != ""
      StrCpy $INSTDIR $1
    ${ElseIf} $Mode == "AllUsers"
      StrCpy $INSTDIR "$PROGRAMFILES64\${APP}"
    ${Else}
      GetKnownFolderPath $1 {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB}  ; FOLDERID_UserProgramFiles
      ${If} $1 == ""
        StrCpy $1 "$LOCALAPPDATA\Programs"
      ${EndIf}
      StrCpy $INSTDIR "$1\${APP}"
    ${EndIf}
  ${EndIf}
FunctionEnd

; The folder of /D=, read from the command line here: NSIS takes it only
; unquoted and last, and drops a folder in quotes or one that is not a full
; path without a word. "/D=<folder>" (as a program that quotes every
; argument with spaces writes it) and /D="<folder>" give the folder too;
; one that is not a full path ends the installer (exit code 2) before
; anything changes.
Function FolderFromCommandLine
  ; As the process got it: NSIS cuts its own /D= off its copy.
  System::Call 'kernel32::GetCommandLineW() t .r1'
  StrLen $2 $1
  StrCpy $3 0
  ${Do}
    ${If} $3 >= $2
      Return
    ${EndIf}
    StrCpy $4 $1 3 $3
    ${If} $4 == "/D="
      StrCpy $7 " "
      ${If} $3 > 0
        IntOp $7 $3 - 1
        StrCpy $7 $1 1 $7
      ${EndIf}
      ${If} $7 == " "
      ${OrIf} $7 == '"'
        ${Break}
      ${EndIf}
    ${EndIf}
    IntOp $3 $3 + 1
  ${Loop}
  IntOp $3 $3 + 3
  StrCpy $5 $1 "" $3
  StrCpy $4 $5 1
  ${If} $4 == '"'
    StrCpy $5 $5 "" 1
    StrCpy $7 '"'
  ${EndIf}
  ; Quoted, the folder ends at the closing quote; else at the end.
  ${If} $7 == '"'
    StrCpy $6 0
    ${Do}
      StrCpy $4 $5 1 $6
      ${If} $4 == '"'
      ${OrIf} $4 == ""
        ${Break}
      ${EndIf}
      IntOp $6 $6 + 1
    ${Loop}
    StrCpy $5 $5 $6
  ${EndIf}
  StrCpy $INSTDIR $5
  StrCpy $4 $5 2 1
  StrCpy $6 $5 2
  ${If} $4 != ":\"
  ${AndIf} $6 != "\\"
    MessageBox MB_ICONSTOP "$(BadFolder)" /SD IDOK
    SetErrorLevel ${EXIT_REFUSED}
    Quit
  ${EndIf}
FunctionEnd

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "${APP} ${VERSION}: Windows a 64 bit / 64-bit Windows" /SD IDOK
    SetErrorLevel ${EXIT_REFUSED}
    Quit
  ${EndIf}
  SetRegView 64
  Call FolderFromCommandLine
  StrCpy $FixedDir $INSTDIR

  ; A copy from the Windows Installer package, for every user or for this
  ; one: Windows Installer knows it by the package's UpgradeCode.
  System::Call 'msi::MsiEnumRelatedProductsW(w "{${MSI_UPGRADE_CODE}}", i 0, i 0, w .r1) i .r0'
  ${If} $0 == 0
    MessageBox MB_ICONSTOP "$(MsiInstalled)" /SD IDOK
    SetErrorLevel ${EXIT_REFUSED}
    Quit
  ${EndIf}

  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $MayAllUsers 1
  ${Else}
    StrCpy $MayAllUsers 0
  ${EndIf}

  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/AllUsers" $2
  ${IfNot} ${Errors}
    ${If} $MayAllUsers == 0
      MessageBox MB_ICONSTOP "$(NeedAdmin)" /SD IDOK
      SetErrorLevel ${EXIT_REFUSED}
      Quit
    ${EndIf}
    StrCpy $0 "AllUsers"
  ${Else}
    ClearErrors
    ${GetOptions} $1 "/CurrentUser" $2
    ${IfNot} ${Errors}
      StrCpy $0 "CurrentUser"
    ${Else}
      ReadRegStr $2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
      ${If} $2 == ""
      ${AndIf} $MayAllUsers == 1
        StrCpy $0 "AllUsers"
      ${Else}
        StrCpy $0 "CurrentUser"
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Call SetMode
FunctionEnd

Function ModePageShow
  !insertmacro MUI_HEADER_TEXT "$(ModeTitle)" "$(ModeSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 10u 100% 20u "$(ModeAllUsers)"
  Pop $ModePage.AllUsers
  ${NSD_CreateRadioButton} 0 36u 100% 20u "$(ModeCurrentUser)"
  Pop $ModePage.CurrentUser
  ${If} $MayAllUsers == 0
    EnableWindow $ModePage.AllUsers 0
    ${NSD_CreateLabel} 0 70u 100% 20u "$(ModeNoAdmin)"
    Pop $0
  ${EndIf}
  ${If} $Mode == "AllUsers"
    ${NSD_Check} $ModePage.AllUsers
  ${Else}
    ${NSD_Check} $ModePage.CurrentUser
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $ModePage.AllUsers $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $0 "AllUsers"
  ${Else}
    StrCpy $0 "CurrentUser"
  ${EndIf}
  Call SetMode
FunctionEnd

; The installer runs elevated for an administrator; the program it starts
; should not. Explorer, which runs as the signed-in user without elevation,
; starts it for him then.
Function RunProgram
  ${If} $MayAllUsers == 1
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\${EXE}"'
  ${Else}
    Exec '"$INSTDIR\${EXE}"'
  ${EndIf}
FunctionEnd

Section "${APP}"
  ; Nothing changes while a Contabrio runs from the installed copy or from
  ; the folder chosen.
  !insertmacro InstalledLocation $Mode $0
  ${If} $0 != ""
    !insertmacro WaitUntilClosed $0
  ${EndIf}
  !insertmacro WaitUntilClosed $INSTDIR

  ; An installed copy of this kind goes first, by its own uninstaller run in
  ; place (_?= keeps it from copying itself away, so ExecWait really
  ; waits), which leaves its folder empty; it is then deleted by hand.
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    ExecWait '"$0\${UNINSTALLER}" /$Mode /S /KeepUninstaller _?=$0' $R8
    ${If} $R8 != 0
      DetailPrint "$(OldNotRemoved)"
      MessageBox MB_ICONSTOP "$(OldNotRemoved)" /SD IDOK
      SetErrorLevel ${EXIT_REFUSED}
      Abort "$(OldNotRemoved)"
    ${EndIf}
    Delete "$0\${UNINSTALLER}"
    RMDir "$0"
  ${EndIf}

  SetOutPath "$INSTDIR"
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0 \
    SW_SHOWNORMAL "" "$(ShortcutNote)"

  ; SHCTX is HKLM for every user, HKCU for one.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${WEB}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${HELP_LINK}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" /$Mode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /$Mode /S _?=$INSTDIR'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; Everything in the folder now, the uninstaller included.
  ${GetSize} "$INSTDIR" "/S=0K /G=1" $1 $2 $3
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $1
SectionEnd

; The uninstaller's kind: /AllUsers or /CurrentUser, as the entry's command
; passes it, or else the kind whose entry names the uninstaller's folder. An
; uninstaller of neither removes its files and leaves every entry and
; shortcut alone.
Var UnMode
; 1 with /KeepUninstaller: whoever runs it deletes the uninstaller.
Var UnKeepSelf

; A batch file in the temporary folder, started hidden there (a working
; folder inside the installation would keep it), that waits up to a minute
; for the uninstaller's file to be free, deletes it and the folder if empty,
; then itself. The folder comes as its argument, so that the file holds no
; name in any code page.
Function un.DeleteAfterExit
  GetTempFileName $0
  Delete $0
  StrCpy $0 "$0.cmd"
  FileOpen $1 $0 w
  FileWrite $1 "@echo off$\r$\n"
  FileWrite $1 'cd /d "%~dp0"$\r$\n'
  FileWrite $1 "for /l %%i in (1,1,60) do ($\r$\n"
  FileWrite $1 '  del /f /q "%~1\${UNINSTALLER}" 2>nul$\r$\n'
  FileWrite $1 '  if not exist "%~1\${UNINSTALLER}" goto deleted$\r$\n'
  FileWrite $1 "  ping -n 2 127.0.0.1 >nul$\r$\n"
  FileWrite $1 ")$\r$\n"
  FileWrite $1 ":deleted$\r$\n"
  FileWrite $1 'rmdir "%~1" 2>nul$\r$\n'
  FileWrite $1 'del "%~f0"$\r$\n'
  FileClose $1
  SetOutPath "$TEMP"
  ExecShell "open" "$SYSDIR\cmd.exe" '/d /s /c ""$0" "$INSTDIR""' SW_HIDE
FunctionEnd

Function un.onInit
  SetRegView 64
  StrCpy $UnMode ""
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/KeepUninstaller" $2
  ${If} ${Errors}
    StrCpy $UnKeepSelf 0
  ${Else}
    StrCpy $UnKeepSelf 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $1 "/AllUsers" $2
  ${IfNot} ${Errors}
    StrCpy $UnMode "AllUsers"
  ${Else}
    ClearErrors
    ${GetOptions} $1 "/CurrentUser" $2
    ${IfNot} ${Errors}
      StrCpy $UnMode "CurrentUser"
    ${Else}
      GetFullPathName /SHORT $3 $INSTDIR
      ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
      GetFullPathName /SHORT $0 $0
      ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
      GetFullPathName /SHORT $1 $1
      ${If} $0 != ""
      ${AndIf} $0 == $3
        StrCpy $UnMode "AllUsers"
      ${ElseIf} $1 != ""
      ${AndIf} $1 == $3
        StrCpy $UnMode "CurrentUser"
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ${If} $UnMode == "AllUsers"
    ; Without an administrator's rights the files in Program Files would
    ; seem held by a running program.
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
      MessageBox MB_ICONSTOP "$(UnNeedAdmin)" /SD IDOK
      SetErrorLevel ${EXIT_REFUSED}
      Quit
    ${EndIf}
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !insertmacro WaitUntilClosed $INSTDIR
  ClearErrors
  !insertmacro UninstallFiles
  ${If} ${Errors}
  ${OrIf} ${FileExists} "$INSTDIR\${EXE}"
    DetailPrint "$(NotRemoved)"
    MessageBox MB_ICONSTOP "$(NotRemoved)" /SD IDOK
    SetErrorLevel ${EXIT_REFUSED}
    Abort "$(NotRemoved)"
  ${EndIf}
  !insertmacro UninstallFolders
  ${If} $UnMode != ""
    Delete "$SMPROGRAMS\${APP}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Run in place (_?=, as the quiet uninstall command runs it), the
  ; uninstaller cannot delete its own file: a command started now deletes
  ; it, and then the folder if empty, once the uninstaller has ended. The
  ; installer, which runs the uninstaller of an older copy in place and
  ; waits for it, deletes it itself (/KeepUninstaller).
  ${If} ${FileExists} "$INSTDIR\${UNINSTALLER}"
  ${AndIf} $UnKeepSelf == 0
    Call un.DeleteAfterExit
  ${EndIf}
  ; Only an empty folder goes: whatever else someone put there stays. It
  ; is not the uninstaller's working folder then.
  SetOutPath "$TEMP"
  RMDir "$INSTDIR"
SectionEnd
