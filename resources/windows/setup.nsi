; SPDX-License-Identifier: GPL-3.0-or-later
; The installer of Tarvilo for 64-bit Windows, made by scripts/windows-package.sh:
;   makensis -DVERSION=0.1.1 -DSTAGE=FOLDER -DOUTFILE=SETUP.exe [-DEDITOR] [-DICON=ICO] setup.nsi
; FOLDER holds the files to install; EDITOR says that tarvilo.exe is among them; ICON is the
; icon of the installer and the uninstaller (else NSIS's own).
; It installs for the current user, without administrator rights, unless /ALLUSERS is given or
; chosen on its first page: then it asks Windows for the rights and installs for everyone.
; /S installs silently, and so does the uninstaller remove. It registers no file type.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvilo"
!define UNINSTALLER "Deinstallieren.exe"
!define PUBLISHER "Tarvilo-Projekt"

Name "Tarvilo"
OutFile "${OUTFILE}"
BrandingText "Tarvilo ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"

; "1" when this run installs for all users, or removes the installation for all users.
Var AllUsers
Var ModePage.AllUsers

!define MUI_ABORTWARNING
!ifdef ICON
    !define MUI_ICON "${ICON}"
    !define MUI_UNICON "${ICON}"
!endif
Page custom ModePageShow ModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIAddVersionKey /LANG=${LANG_GERMAN} ProductName "Tarvilo"
VIAddVersionKey /LANG=${LANG_GERMAN} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} FileDescription "Installation von Tarvilo ${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} LegalCopyright "© 2026 ${PUBLISHER}, GPL-3.0-or-later"

; The files of the installation, each as COMMAND PREFIX+name: one list to install and to remove.
!macro TarviloFiles COMMAND PREFIX
    ${COMMAND} "${PREFIX}tarvilo-layout.exe"
    ${COMMAND} "${PREFIX}Benutzerhandbuch.txt"
    ${COMMAND} "${PREFIX}Lizenz.txt"
    ${COMMAND} "${PREFIX}Lizenzhinweise.txt"
!ifdef EDITOR
    ${COMMAND} "${PREFIX}tarvilo.exe"
    ${COMMAND} "${PREFIX}LGPL-3.txt"
    ${COMMAND} "${PREFIX}Qt-Urheber.txt"
    ${COMMAND} "${PREFIX}Schriften-Urheber.txt"
!endif
!macroend

; Where the shortcut, the registry entry and, when installing, the default folder are: the user's
; own or everyone's. With the elevated rights that everyone's needs missing, starts COMMAND again
; with them (Windows asks the user) and ends this run; when the user refuses, the installer stays
; with the user's own and the uninstaller ends.
!macro ApplyMode UN COMMAND
    ${If} $AllUsers == 1
        UserInfo::GetAccountType
        Pop $0
        ${If} $0 != "Admin"
!if "${UN}" == "un."
            ; It finds the installation for all users itself; its own arguments end with _?=.
            StrCpy $1 ""
            ${If} ${Silent}
                StrCpy $1 "/S"
            ${EndIf}
!else
            ; First, as /D= must come last.
            ${GetParameters} $1
            StrCpy $1 "/ALLUSERS $1"
!endif
            ClearErrors
            ExecShell "runas" '"${COMMAND}"' $1
            ${IfNot} ${Errors}
                Quit
            ${EndIf}
!if "${UN}" == "un."
            MessageBox MB_ICONSTOP|MB_OK \
                "Um Tarvilo für alle Benutzer zu entfernen, sind Administratorrechte nötig." \
                /SD IDOK
            Quit
!else
            MessageBox MB_ICONSTOP|MB_OK \
                "Um Tarvilo für alle Benutzer zu installieren, sind Administratorrechte nötig." \
                /SD IDOK
            StrCpy $AllUsers ""
!endif
        ${EndIf}
    ${EndIf}
    ${If} $AllUsers == 1
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
!macroend

Function DefaultFolder
    ${If} $AllUsers == 1
        StrCpy $INSTDIR "$PROGRAMFILES64\Tarvilo"
    ${Else}
        ; The folder Windows gives each user's own programs (FOLDERID_UserProgramFiles).
        GetKnownFolderPath $INSTDIR {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB}
        ${If} $INSTDIR == ""
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs"
        ${EndIf}
        StrCpy $INSTDIR "$INSTDIR\Tarvilo"
    ${EndIf}
FunctionEnd

Function .onInit
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/ALLUSERS" $2
    ${IfNot} ${Errors}
        StrCpy $AllUsers 1
    ${EndIf}
    !insertmacro ApplyMode "" "$EXEPATH"
    Call DefaultFolder
FunctionEnd

Function ModePageShow
    !insertmacro MUI_HEADER_TEXT "Für wen installieren?" \
        "Tarvilo nur für Sie oder für alle Benutzer dieses Computers installieren."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateRadioButton} 0 10u 100% 12u "&Nur für mich (ohne Administratorrechte)"
    Pop $1
    ${NSD_CreateRadioButton} 0 30u 100% 12u \
        "&Für alle Benutzer dieses Computers (mit Administratorrechten)"
    Pop $ModePage.AllUsers
    ${If} $AllUsers == 1
        ${NSD_Check} $ModePage.AllUsers
    ${Else}
        ${NSD_Check} $1
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function ModePageLeave
    ${NSD_GetState} $ModePage.AllUsers $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $R0 1
    ${Else}
        StrCpy $R0 ""
    ${EndIf}
    ${If} $R0 != $AllUsers
        StrCpy $AllUsers $R0
        !insertmacro ApplyMode "" "$EXEPATH"
        Call DefaultFolder
        ; Refused the rights: the choice is to be made again.
        ${If} $AllUsers != $R0
            Abort
        ${EndIf}
    ${EndIf}
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    !insertmacro TarviloFiles File "${STAGE}/"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
!ifdef EDITOR
    CreateShortcut "$SMPROGRAMS\Tarvilo.lnk" "$INSTDIR\tarvilo.exe"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\tarvilo.exe"
!else
    WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\${UNINSTALLER}"
!endif
    WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayName "Tarvilo"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoModify 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoRepair 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

Function un.onInit
    ; The uninstaller runs from a copy in the temporary folder; $INSTDIR is its own folder.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" InstallLocation
    ${If} $0 == $INSTDIR
        StrCpy $AllUsers 1
    ${EndIf}
    !insertmacro ApplyMode un. "$INSTDIR\${UNINSTALLER}"
FunctionEnd

Section Uninstall
!ifdef EDITOR
    ; A running program cannot be deleted; then nothing is removed.
    ClearErrors
    Delete "$INSTDIR\tarvilo.exe"
    ${If} ${Errors}
        MessageBox MB_ICONSTOP|MB_OK \
            "Tarvilo läuft noch. Bitte beenden Sie es und entfernen Sie es dann noch einmal." \
            /SD IDOK
        Abort
    ${EndIf}
!endif
    !insertmacro TarviloFiles Delete "$INSTDIR\"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Tarvilo.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
