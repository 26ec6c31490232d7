<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Catalogue</name>
    <message>
        <source>منوعات</source>
        <translation>Miscellaneous</translation>
    </message>
    <message>
        <source>حروف 1</source>
        <translation>Letters 1</translation>
    </message>
    <message>
        <source>حروف 2</source>
        <translation>Letters 2</translation>
    </message>
    <message>
        <source>مخطوطات</source>
        <translation>Calligraphy</translation>
    </message>
    <message>
        <source>زخارف</source>
        <translation>Ornaments</translation>
    </message>
    <message>
        <source>ايقونات</source>
        <translation>Icons</translation>
    </message>
    <message>
        <source>ورد</source>
        <translation>Roses</translation>
    </message>
    <message>
        <source>ورد ذهبي</source>
        <translation>Golden roses</translation>
    </message>
    <message>
        <source>بالونات</source>
        <translation>Balloons</translation>
    </message>
    <message>
        <source>دخان</source>
        <translation>Smoke</translation>
    </message>
    <message>
        <source>فرش</source>
        <translation>Brushes</translation>
    </message>
    <message>
        <source>اشكال هندسية</source>
        <translation>Geometric shapes</translation>
    </message>
    <message>
        <source>قصاصات</source>
        <translation>Cut-outs</translation>
    </message>
    <message>
        <source>تواصل اجتماعي</source>
        <translation>Social media</translation>
    </message>
    <message>
        <source>صوتيات</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>لحظات</source>
        <translation>Moments</translation>
    </message>
    <message>
        <source>مناسبات</source>
        <translation>Occasions</translation>
    </message>
    <message>
        <source>أعمال</source>
        <translation>Business</translation>
    </message>
    <message>
        <source>أساسي</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>توهج</source>
        <translation>Glow</translation>
    </message>
    <message>
        <source>صناديق</source>
        <translation>Boxes</translation>
    </message>
    <message>
        <source>حركات</source>
        <translation>Motions</translation>
    </message>
    <message>
        <source>اكتب هنا</source>
        <translation>Type here</translation>
    </message>
</context>
<context>
    <name>DurationLayout</name>
    <message>
        <source>ملصق</source>
        <translation>Sticker</translation>
    </message>
    <message>
        <source>مدة الفيديو</source>
        <translation>Video length</translation>
    </message>
</context>
<context>
    <name>EditController</name>
    <message>
        <source>the project cannot be built: %1</source>
        <translation>the project cannot be built: %1</translation>
    </message>
</context>
<context>
    <name>EditorWidget</name>
    <message>
        <source>Layers</source>
        <translation>Layers</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>FolderBrowser</name>
    <message>
        <source>Could not delete %1.</source>
        <translation>Could not delete %1.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Passed URL is incorrect or item at specified URL doesn&apos;t exist</source>
        <translation>Passed URL is incorrect or item at specified URL doesn&apos;t exist</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>URL is incorrect.</source>
        <translation>URL is incorrect.</translation>
    </message>
    <message>
        <source>No application is set to open “%1”.</source>
        <translation>No application is set to open “%1”.</translation>
    </message>
    <message>
        <source>No file manager could show “%1”.</source>
        <translation>No file manager could show “%1”.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Show in Folder</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Copy Path</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The file “%1” couldn’t be opened because there is no such file.</source>
        <translation>The file “%1” couldn’t be opened because there is no such file.</translation>
    </message>
    <message>
        <source>The file “%1” couldn’t be opened.</source>
        <translation>The file “%1” couldn’t be opened.</translation>
    </message>
    <message>
        <source>The file “%1” couldn’t be opened because it isn’t a folder.</source>
        <translation>The file “%1” couldn’t be opened because it isn’t a folder.</translation>
    </message>
    <message>
        <source>The folder “%1” couldn’t be opened because you don’t have permission to view it.</source>
        <translation>The folder “%1” couldn’t be opened because you don’t have permission to view it.</translation>
    </message>
    <message>
        <source>The file “%1” couldn’t be opened because it isn’t in the correct format.</source>
        <translation>The file “%1” couldn’t be opened because it isn’t in the correct format.</translation>
    </message>
</context>
<context>
    <name>PhotoAlbums</name>
    <message>
        <source>Camera Roll</source>
        <translation>Camera Roll</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>Screenshots</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradient</translation>
    </message>
</context>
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
    <message>
        <source>Import a font</source>
        <translation>Import a font</translation>
    </message>
    <message>
        <source>Import music or a movie&apos;s sound</source>
        <translation>Import music or a movie&apos;s sound</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>Music and movies</source>
        <translation>Music and movies</translation>
    </message>
    <message>
        <source>حسناً</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save the video as</source>
        <translation>Save the video as</translation>
    </message>
    <message>
        <source>QuickTime movies (*.mov)</source>
        <translation>QuickTime movies (*.mov)</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Take Photo</source>
        <translation>Take Photo</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ReviewPrompt</name>
    <message>
        <source>Rating Lumvik in a store is not available on this computer.</source>
        <translation>Rating Lumvik in a store is not available on this computer.</translation>
    </message>
</context>
<context>
    <name>SocialKits</name>
    <message>
        <source>The social network&apos;s profile is not available on this platform.</source>
        <translation>The social network&apos;s profile is not available on this platform.</translation>
    </message>
    <message>
        <source>The social network&apos;s login is not available on this platform, so nothing was sent.</source>
        <translation>The social network&apos;s login is not available on this platform, so nothing was sent.</translation>
    </message>
    <message>
        <source>The social network&apos;s camera is not available on this platform, so nothing was sent.</source>
        <translation>The social network&apos;s camera is not available on this platform, so nothing was sent.</translation>
    </message>
</context>
<context>
    <name>SubTool</name>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>AlignmentL</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>AlignmentC</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>AlignmentR</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Text Gradient</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Stroke</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Pattern</translation>
    </message>
</context>
<context>
    <name>Tools</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Sticker</source>
        <translation>Sticker</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Sound On</source>
        <translation>Sound On</translation>
    </message>
    <message>
        <source>Sound Off</source>
        <translation>Sound Off</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>StickerAnim</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Add Mask</source>
        <translation>Add Mask</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Trim</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Sticker Gradient</source>
        <translation>Sticker Gradient</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Music Trim</source>
        <translation>Music Trim</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Template</translation>
    </message>
</context>
<context>
    <name>TutorialController</name>
    <message>
        <source>شروحات التطبيق</source>
        <translation>App tutorials</translation>
    </message>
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
    <name>VXPhotosPickerConfigure</name>
    <message>
        <source>اضغط هنا لإختيار الألبوم</source>
        <translation>Tap here to choose the album</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>No albums</source>
        <translation>No albums</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deselect</translation>
    </message>
</context>
<context>
    <name>WebVideoPlayer</name>
    <message>
        <source>The player could not be set up: %1</source>
        <translation>The player could not be set up: %1</translation>
    </message>
    <message>
        <source>The player stopped unexpectedly.</source>
        <translation>The player stopped unexpectedly.</translation>
    </message>
    <message>
        <source>The video link is not valid.</source>
        <translation>The video link is not valid.</translation>
    </message>
    <message>
        <source>This video cannot be played here.</source>
        <translation>This video cannot be played here.</translation>
    </message>
    <message>
        <source>The video was not found.</source>
        <translation>The video was not found.</translation>
    </message>
    <message>
        <source>The video&apos;s owner does not allow playing it here.</source>
        <translation>The video&apos;s owner does not allow playing it here.</translation>
    </message>
    <message>
        <source>The tutorial videos need a network connection. They load as soon as the computer is back online.</source>
        <translation>The tutorial videos need a network connection. They load as soon as the computer is back online.</translation>
    </message>
</context>
<context>
    <name>lumvik::BlurView</name>
    <message>
        <source>Blur</source>
        <translation>Blur</translation>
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
    <message>
        <source>لا تغلق التطبيق اثناء عملية تصدير الفيديو</source>
        <translation>Keep the app open while exporting</translation>
    </message>
    <message>
        <source>The video could not be exported: %1</source>
        <translation>The video could not be exported: %1</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Extracting sound from video</source>
        <translation>Extracting sound from video</translation>
    </message>
    <message>
        <source>This file is not a font that can be used.</source>
        <translation>This file is not a font that can be used.</translation>
    </message>
    <message>
        <source>Can&apos;t take music.</source>
        <translation>Can&apos;t take music.</translation>
    </message>
    <message>
        <source>لا يمكن اختيار المزيد</source>
        <translation>No more can be chosen</translation>
    </message>
    <message>
        <source>The video could not be imported: %1</source>
        <translation>The video could not be imported: %1</translation>
    </message>
    <message>
        <source>no file was written</source>
        <translation>no file was written</translation>
    </message>
    <message>
        <source>The photo could not be read.</source>
        <translation>The photo could not be read.</translation>
    </message>
    <message>
        <source>The photo could not be saved: %1</source>
        <translation>The photo could not be saved: %1</translation>
    </message>
    <message>
        <source>The project could not be saved: %1</source>
        <translation>The project could not be saved: %1</translation>
    </message>
    <message>
        <source>You can&apos;t Add more!</source>
        <translation>You can&apos;t add more!</translation>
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
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Export the video</source>
        <translation>Export the video</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>lumvik::FontSizeView</name>
    <message>
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
</context>
<context>
    <name>lumvik::LayerController</name>
    <message>
        <source>Layers</source>
        <translation>Layers</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Layer %1</translation>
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
    <message>
        <source>Lumvik</source>
        <translation>Lumvik</translation>
    </message>
</context>
<context>
    <name>lumvik::OpacityView</name>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
</context>
<context>
    <name>lumvik::PickerController</name>
    <message>
        <source>Photos and videos are read from %1. None of these folders can be read, so there is nothing to show.</source>
        <translation>Photos and videos are read from %1. None of these folders can be read, so there is nothing to show.</translation>
    </message>
    <message>
        <source>the pictures and videos folders</source>
        <translation>the pictures and videos folders</translation>
    </message>
    <message>
        <source>%1 files are left out: this computer cannot read them.</source>
        <translation>%1 files are left out: this computer cannot read them.</translation>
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
    <name>lumvik::ShareController</name>
    <message>
        <source>The exported movie is missing, so there is nothing to share.</source>
        <translation>The exported movie is missing, so there is nothing to share.</translation>
    </message>
    <message>
        <source>The movie could not be copied for sharing. Is the disk full?</source>
        <translation>The movie could not be copied for sharing. Is the disk full?</translation>
    </message>
    <message>
        <source>The movie could not be saved to %1.</source>
        <translation>The movie could not be saved to %1.</translation>
    </message>
    <message>
        <source>The videos folder %1 cannot be made.</source>
        <translation>The videos folder %1 cannot be made.</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>Can&apos;t share video</source>
        <translation>Can&apos;t share video</translation>
    </message>
    <message>
        <source>Instagram not found</source>
        <translation>Instagram not found</translation>
    </message>
    <message>
        <source>Instagram&apos;s stories cannot be opened on this computer (%1), so nothing was shared.</source>
        <translation>Instagram&apos;s stories cannot be opened on this computer (%1), so nothing was shared.</translation>
    </message>
    <message>
        <source>The movie could not be read, so nothing was shared.</source>
        <translation>The movie could not be read, so nothing was shared.</translation>
    </message>
    <message>
        <source>No file manager could be opened on %1.</source>
        <translation>No file manager could be opened on %1.</translation>
    </message>
</context>
<context>
    <name>lumvik::ShareScreen</name>
    <message>
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Save to Videos</source>
        <translation>Save to Videos</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Show in folder</translation>
    </message>
    <message>
        <source>Copy the file</source>
        <translation>Copy the file</translation>
    </message>
    <message>
        <source>Copy text and link</source>
        <translation>Copy text and link</translation>
    </message>
    <message>
        <source>Instagram</source>
        <translation>Instagram</translation>
    </message>
    <message>
        <source>Instagram story</source>
        <translation>Instagram story</translation>
    </message>
    <message>
        <source>Snapchat</source>
        <translation>Snapchat</translation>
    </message>
</context>
<context>
    <name>lumvik::TabTemplateController</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Templates</translation>
    </message>
</context>
<context>
    <name>lumvik::TemplateController</name>
    <message>
        <source>Follow us</source>
        <translation>Follow us</translation>
    </message>
    <message>
        <source>The saved projects could not all be read. The projects found before the damage are shown; the file as it was is kept in the documents folder as &quot;%1&quot;.</source>
        <translation>The saved projects could not all be read. The projects found before the damage are shown; the file as it was is kept in the documents folder as &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Lumvik</source>
        <translation>Lumvik</translation>
    </message>
</context>
<context>
    <name>lumvik::TextAnimationView</name>
    <message>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
</context>
<context>
    <name>lumvik::TextFontView</name>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>عربي</source>
        <translation>Arabic</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Favourites</translation>
    </message>
</context>
<context>
    <name>lumvik::TextStrokeView</name>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
</context>
<context>
    <name>lumvik::TrimScreen</name>
    <message>
        <source>Trim</source>
        <translation>Trim</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
</context>
<context>
    <name>lumvik::VXPhotosPickerViewController</name>
    <message>
        <source>Photos</source>
        <translation>Photos</translation>
    </message>
</context>
<context>
    <name>lumvik::VolumeView</name>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
</context>
</TS>
