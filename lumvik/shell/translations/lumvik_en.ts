<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The tutorial videos cannot be played in this version yet.</source>
        <translation>The tutorial videos cannot be played in this version yet.</translation>
    </message>
</context>
<context>
    <name>lumvik::MainWindow</name>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Tutorial</translation>
    </message>
</context>
<context>
    <name>lumvik::TemplateController</name>
    <message>
        <source>Follow us</source>
        <translation>Follow us</translation>
    </message>
    <message>
        <source>The saved projects could not all be read. The projects found before the damage are shown; the file as it was is kept in the documents folder as "%1".</source>
        <translation>The saved projects could not all be read. The projects found before the damage are shown; the file as it was is kept in the documents folder as "%1".</translation>
    </message>
</context>
<context>
    <name>lumvik::ProjectCell</name>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>lumvik::ProjectController</name>
    <message>
        <source>Do you watn to Delete this project?</source>
        <translation>Do you want to delete this project?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
</context>
<context>
    <name>lumvik::EditorPlaceholder</name>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>The editor is not part of this version yet: this screen only shows the project.</source>
        <translation>The editor is not part of this version yet: this screen only shows the project.</translation>
    </message>
</context>
<context>
    <name>lumvik::EditorWidget</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Do you want to save?</source>
        <translation>Do you want to save?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>A video is being exported. Wait for it to finish, or cancel the export and close?</source>
        <translation>A video is being exported. Wait for it to finish, or cancel the export and close?</translation>
    </message>
    <message>
        <source>Cancel export</source>
        <translation>Cancel export</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Wait</translation>
    </message>
</context>
<context>
    <name>lumvik::EditController</name>
    <message>
        <source>No audio channel</source>
        <translation>No audio channel</translation>
    </message>
    <message>
        <source>The music file could not be copied.</source>
        <translation>The music file could not be copied.</translation>
    </message>
</context>
<context>
    <name>TutorialController</name>
    <message>
        <source>Try again</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>Lumvik tutorial, %1</source>
        <translation>Lumvik tutorial, %1</translation>
    </message>
</context>
<context>
    <name>WebVideoPlayer</name>
    <message>
        <source>The tutorial videos need a network connection. They load as soon as the computer is back online.</source>
        <translation>The tutorial videos need a network connection. They load as soon as the computer is back online.</translation>
    </message>
</context>
<context>
    <name>lumvik::PickerController</name>
    <message>
        <source>%1 files are left out: this computer cannot read them.</source>
        <translation>%1 files are left out: this computer cannot read them.</translation>
    </message>
</context>
</TS>
