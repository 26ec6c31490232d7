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
    <name>Composition</name>
    <message>
        <source>the mask movie of %1</source>
        <translation>the mask movie of %1</translation>
    </message>
    <message>
        <source>the stretch of it in use lasts %1 s</source>
        <translation>the stretch of it in use lasts %1 s</translation>
    </message>
    <message>
        <source>it is trimmed at %1 s, but its sound ends at %2 s</source>
        <translation>it is trimmed at %1 s, but its sound ends at %2 s</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>its filter &quot;%1&quot; is not in this program</source>
        <translation>its filter &quot;%1&quot; is not in this program</translation>
    </message>
    <message>
        <source>background %1</source>
        <translation>background %1</translation>
    </message>
    <message>
        <source>media layer %1</source>
        <translation>media layer %1</translation>
    </message>
    <message>
        <source>text %1</source>
        <translation>text %1</translation>
    </message>
    <message>
        <source>these layers cannot be drawn: %1</source>
        <translation>these layers cannot be drawn: %1</translation>
    </message>
    <message>
        <source>its %1 layers need more than %2 MB of pictures, the most a project may use</source>
        <translation>its %1 layers need more than %2 MB of pictures, the most a project may use</translation>
    </message>
    <message>
        <source>the %1 of &quot;%2&quot; cannot be inserted: %3</source>
        <translation>the %1 of &quot;%2&quot; cannot be inserted: %3</translation>
    </message>
    <message>
        <source>the file is missing</source>
        <translation>the file is missing</translation>
    </message>
    <message>
        <source>there is no picture in it</source>
        <translation>there is no picture in it</translation>
    </message>
    <message>
        <source>the used stretch of &quot;%1&quot; (%2 s) is too short to fill %3 s</source>
        <translation>the used stretch of &quot;%1&quot; (%2 s) is too short to fill %3 s</translation>
    </message>
    <message>
        <source>mask movie</source>
        <translation>mask movie</translation>
    </message>
    <message>
        <source>timing movie</source>
        <translation>timing movie</translation>
    </message>
    <message>
        <source>there is no sound in it</source>
        <translation>there is no sound in it</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (%2)</source>
        <translation>&quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>the backgrounds last %1 s, which is not a movie&apos;s length</source>
        <translation>the backgrounds last %1 s, which is not a movie&apos;s length</translation>
    </message>
    <message>
        <source>Nothing videos</source>
        <translation>Nothing videos</translation>
    </message>
    <message>
        <source>the project names files that cannot be used: %1</source>
        <translation>the project names files that cannot be used: %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>there is no project</source>
        <translation>there is no project</translation>
    </message>
    <message>
        <source>the long side %1 is not a size</source>
        <translation>the long side %1 is not a size</translation>
    </message>
    <message>
        <source>there are no aspect ratios</source>
        <translation>there are no aspect ratios</translation>
    </message>
    <message>
        <source>the aspect ratio &quot;%1&quot; is not usable</source>
        <translation>the aspect ratio &quot;%1&quot; is not usable</translation>
    </message>
    <message>
        <source>the frame&apos;s pixels could not be drawn on the GPU</source>
        <translation>the frame&apos;s pixels could not be drawn on the GPU</translation>
    </message>
    <message>
        <source>the instruction is not a custom composition instruction</source>
        <translation>the instruction is not a custom composition instruction</translation>
    </message>
    <message>
        <source>no render context</source>
        <translation>no render context</translation>
    </message>
    <message>
        <source>no GPU renderer</source>
        <translation>no GPU renderer</translation>
    </message>
    <message>
        <source>the render context gave no pixel buffer</source>
        <translation>the render context gave no pixel buffer</translation>
    </message>
    <message>
        <source>the instruction has no texture store</source>
        <translation>the instruction has no texture store</translation>
    </message>
    <message>
        <source>the project cannot be built: %1</source>
        <translation>the project cannot be built: %1</translation>
    </message>
    <message>
        <source>no export session can be made</source>
        <translation>no export session can be made</translation>
    </message>
</context>
<context>
    <name>ContentInfo</name>
    <message>
        <source>the file is missing</source>
        <translation>the file is missing</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>it is not a picture of a known kind</source>
        <translation>it is not a picture of a known kind</translation>
    </message>
    <message>
        <source>the picture is damaged</source>
        <translation>the picture is damaged</translation>
    </message>
    <message>
        <source>the picture cannot be read</source>
        <translation>the picture cannot be read</translation>
    </message>
    <message>
        <source>no file chosen</source>
        <translation>no file chosen</translation>
    </message>
    <message>
        <source>a JPEG picture, but %1</source>
        <translation>a JPEG picture, but %1</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>it is a folder</translation>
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
    <message>
        <source>no export session can be made</source>
        <translation>no export session can be made</translation>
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
    <name>FileErrors</name>
    <message>
        <source>permission denied</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>the file cannot be opened</source>
        <translation>the file cannot be opened</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>the file cannot be written</translation>
    </message>
    <message>
        <source>the file cannot be renamed</source>
        <translation>the file cannot be renamed</translation>
    </message>
    <message>
        <source>the file cannot be removed</source>
        <translation>the file cannot be removed</translation>
    </message>
    <message>
        <source>the file cannot be copied</source>
        <translation>the file cannot be copied</translation>
    </message>
    <message>
        <source>the file cannot be used</source>
        <translation>the file cannot be used</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>its links go round in a loop</source>
        <translation>its links go round in a loop</translation>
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
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>This file cannot be shown here: %1</source>
        <translation>This file cannot be shown here: %1</translation>
    </message>
</context>
<context>
    <name>Fonts</name>
    <message>
        <source>it is %1 MB, more than a font file holds</source>
        <translation>it is %1 MB, more than a font file holds</translation>
    </message>
    <message>
        <source>it is not a font</source>
        <translation>it is not a font</translation>
    </message>
    <message>
        <source>it is cut short</source>
        <translation>it is cut short</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>it cannot be read</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>it is empty</translation>
    </message>
</context>
<context>
    <name>Imports</name>
    <message>
        <source>the file is not a font</source>
        <translation>the file is not a font</translation>
    </message>
    <message>
        <source>the font could not be copied</source>
        <translation>the font could not be copied</translation>
    </message>
    <message>
        <source>the picture has no pixels</source>
        <translation>the picture has no pixels</translation>
    </message>
    <message>
        <source>no place to write the picture</source>
        <translation>no place to write the picture</translation>
    </message>
    <message>
        <source>the picture could not be written as PNG</source>
        <translation>the picture could not be written as PNG</translation>
    </message>
    <message>
        <source>the movie has no sound</source>
        <translation>the movie has no sound</translation>
    </message>
    <message>
        <source>no sound export</source>
        <translation>no sound export</translation>
    </message>
</context>
<context>
    <name>JpegHeader</name>
    <message>
        <source>its header is damaged</source>
        <translation>its header is damaged</translation>
    </message>
    <message>
        <source>its header is cut short</source>
        <translation>its header is cut short</translation>
    </message>
    <message>
        <source>its header has no frame size</source>
        <translation>its header has no frame size</translation>
    </message>
    <message>
        <source>its header gives no frame size</source>
        <translation>its header gives no frame size</translation>
    </message>
</context>
<context>
    <name>LinkAlert</name>
    <message>
        <source>No web browser could be opened for %1.</source>
        <translation>No web browser could be opened for %1.</translation>
    </message>
</context>
<context>
    <name>Media</name>
    <message>
        <source>its frames grow to %1 x %2 pixels, more than the %3 million decoded here</source>
        <translation>its frames grow to %1 x %2 pixels, more than the %3 million decoded here</translation>
    </message>
    <message>
        <source>Video track %1</source>
        <translation>Video track %1</translation>
    </message>
    <message>
        <source>its sample rate of %1 Hz is outside %2 to %3 Hz</source>
        <translation>its sample rate of %1 Hz is outside %2 to %3 Hz</translation>
    </message>
    <message>
        <source>its frames are %1 x %2 pixels, more than the %3 million decoded here</source>
        <translation>its frames are %1 x %2 pixels, more than the %3 million decoded here</translation>
    </message>
    <message>
        <source>the system refused a thread or lock (%1)</source>
        <translation>the system refused a thread or lock (%1)</translation>
    </message>
    <message>
        <source>an internal error (%1)</source>
        <translation>an internal error (%1)</translation>
    </message>
    <message>
        <source>an internal error</source>
        <translation>an internal error</translation>
    </message>
    <message>
        <source>The frames cannot be made: %1</source>
        <translation>The frames cannot be made: %1</translation>
    </message>
    <message>
        <source>The frame at %1 s shows %2 videos at once, more than %3</source>
        <translation>The frame at %1 s shows %2 videos at once, more than %3</translation>
    </message>
    <message>
        <source>No media file given</source>
        <translation>No media file given</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>Export to %1 failed: %2</source>
        <translation>Export to %1 failed: %2</translation>
    </message>
    <message>
        <source>no output file given</source>
        <translation>no output file given</translation>
    </message>
    <message>
        <source>the output path is a folder</source>
        <translation>the output path is a folder</translation>
    </message>
    <message>
        <source>a file already exists there</source>
        <translation>a file already exists there</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message>
        <source>nothing to export</source>
        <translation>nothing to export</translation>
    </message>
    <message>
        <source>%1: the file is cut short</source>
        <translation>%1: the file is cut short</translation>
    </message>
    <message>
        <source>the source has no video track</source>
        <translation>the source has no video track</translation>
    </message>
    <message>
        <source>the source has no sound track</source>
        <translation>the source has no sound track</translation>
    </message>
    <message>
        <source>the time range to export is empty</source>
        <translation>the time range to export is empty</translation>
    </message>
    <message>
        <source>the source says it lasts %1 s, which is not a movie&apos;s length</source>
        <translation>the source says it lasts %1 s, which is not a movie&apos;s length</translation>
    </message>
    <message>
        <source>Export to %1 failed: the frames ended early</source>
        <translation>Export to %1 failed: the frames ended early</translation>
    </message>
    <message>
        <source>%1 has no video track</source>
        <translation>%1 has no video track</translation>
    </message>
    <message>
        <source>No frame at %1 s</source>
        <translation>No frame at %1 s</translation>
    </message>
    <message>
        <source>The composition has no frames</source>
        <translation>The composition has no frames</translation>
    </message>
    <message>
        <source>The composition has no video track</source>
        <translation>The composition has no video track</translation>
    </message>
    <message>
        <source>Nothing to take an image of</source>
        <translation>Nothing to take an image of</translation>
    </message>
    <message>
        <source>Cannot read the sound of %1: %2%3</source>
        <translation>Cannot read the sound of %1: %2%3</translation>
    </message>
    <message>
        <source>the file has no sound track %1</source>
        <translation>the file has no sound track %1</translation>
    </message>
    <message>
        <source>the file is cut short</source>
        <translation>the file is cut short</translation>
    </message>
    <message>
        <source>no decoder for %1</source>
        <translation>no decoder for %1</translation>
    </message>
    <message>
        <source>cannot open the decoder</source>
        <translation>cannot open the decoder</translation>
    </message>
    <message>
        <source>cannot resample the sound</source>
        <translation>cannot resample the sound</translation>
    </message>
    <message>
        <source>cannot decode the sound</source>
        <translation>cannot decode the sound</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>the file has grown too large</source>
        <translation>the file has grown too large</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>the disk could not be read or written</source>
        <translation>the disk could not be read or written</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>the data is damaged or of an unknown kind</source>
        <translation>the data is damaged or of an unknown kind</translation>
    </message>
    <message>
        <source>the file ends too early</source>
        <translation>the file ends too early</translation>
    </message>
    <message>
        <source>this kind of file cannot be read here</source>
        <translation>this kind of file cannot be read here</translation>
    </message>
    <message>
        <source>this kind of file cannot be written here</source>
        <translation>this kind of file cannot be written here</translation>
    </message>
    <message>
        <source>media error %1 (%2)</source>
        <translation>media error %1 (%2)</translation>
    </message>
    <message>
        <source>cannot convert %1x%2 frames to %3x%4</source>
        <translation>cannot convert %1x%2 frames to %3x%4</translation>
    </message>
    <message>
        <source>colour conversion failed</source>
        <translation>color conversion failed</translation>
    </message>
    <message>
        <source>out of memory for a %1x%2 frame</source>
        <translation>out of memory for a %1x%2 frame</translation>
    </message>
    <message>
        <source>cannot convert %1x%2 pictures of format %3 to %4x%5</source>
        <translation>cannot convert %1x%2 pictures of format %3 to %4x%5</translation>
    </message>
    <message>
        <source>out of memory for a frame</source>
        <translation>out of memory for a frame</translation>
    </message>
    <message>
        <source>Cannot decode %1: %2</source>
        <translation>Cannot decode %1: %2</translation>
    </message>
    <message>
        <source>no H.264 encoder (libx264) available</source>
        <translation>no H.264 encoder (libx264) available</translation>
    </message>
    <message>
        <source>cannot open the H.264 encoder</source>
        <translation>cannot open the H.264 encoder</translation>
    </message>
    <message>
        <source>cannot add the video track</source>
        <translation>cannot add the video track</translation>
    </message>
    <message>
        <source>no AAC encoder available</source>
        <translation>no AAC encoder available</translation>
    </message>
    <message>
        <source>cannot open the AAC encoder</source>
        <translation>cannot open the AAC encoder</translation>
    </message>
    <message>
        <source>cannot add the sound track</source>
        <translation>cannot add the sound track</translation>
    </message>
    <message>
        <source>cannot allocate a sound frame</source>
        <translation>cannot allocate a sound frame</translation>
    </message>
    <message>
        <source>encoding failed</source>
        <translation>encoding failed</translation>
    </message>
    <message>
        <source>cannot write to the movie file</source>
        <translation>cannot write to the movie file</translation>
    </message>
    <message>
        <source>sound encoding failed</source>
        <translation>sound encoding failed</translation>
    </message>
    <message>
        <source>an M4A file holds sound only</source>
        <translation>an M4A file holds sound only</translation>
    </message>
    <message>
        <source>nothing to write: neither video nor sound</source>
        <translation>nothing to write: neither video nor sound</translation>
    </message>
    <message>
        <source>cannot make a %1 file</source>
        <translation>cannot make a %1 file</translation>
    </message>
    <message>
        <source>cannot open %1</source>
        <translation>cannot open %1</translation>
    </message>
    <message>
        <source>cannot write the file header</source>
        <translation>cannot write the file header</translation>
    </message>
    <message>
        <source>this file has no video track</source>
        <translation>this file has no video track</translation>
    </message>
    <message>
        <source>video encoding failed</source>
        <translation>video encoding failed</translation>
    </message>
    <message>
        <source>this file has no sound track</source>
        <translation>this file has no sound track</translation>
    </message>
    <message>
        <source>cannot finish the movie file</source>
        <translation>cannot finish the movie file</translation>
    </message>
    <message>
        <source>cannot close the movie file</source>
        <translation>cannot close the movie file</translation>
    </message>
    <message>
        <source>Cannot write a movie: no output file given</source>
        <translation>Cannot write a movie: no output file given</translation>
    </message>
    <message>
        <source>Cannot write %1: the folder %2 does not exist</source>
        <translation>Cannot write %1: the folder %2 does not exist</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: the temporary file cannot be locked</source>
        <translation>Cannot write %1: the temporary file cannot be locked</translation>
    </message>
    <message>
        <source>the file has no video track</source>
        <translation>the file has no video track</translation>
    </message>
    <message>
        <source>a frame is missing</source>
        <translation>a frame is missing</translation>
    </message>
    <message>
        <source>No source track</source>
        <translation>No source track</translation>
    </message>
    <message>
        <source>Track %1 of %2 is not of this track&apos;s media type</source>
        <translation>Track %1 of %2 is not of this track&apos;s media type</translation>
    </message>
    <message>
        <source>Empty or invalid time range</source>
        <translation>Empty or invalid time range</translation>
    </message>
    <message>
        <source>Invalid insertion time</source>
        <translation>Invalid insertion time</translation>
    </message>
    <message>
        <source>Time range %1–%2 s lies outside the source track (0–%3 s)</source>
        <translation>Time range %1–%2 s lies outside the source track (0–%3 s)</translation>
    </message>
    <message>
        <source>The compositor has no render context</source>
        <translation>The compositor has no render context</translation>
    </message>
    <message>
        <source>The item has no picture to show</source>
        <translation>The item has no picture to show</translation>
    </message>
    <message>
        <source>%1 has neither picture nor sound</source>
        <translation>%1 has neither picture nor sound</translation>
    </message>
    <message>
        <source>No composition to play</source>
        <translation>No composition to play</translation>
    </message>
    <message>
        <source>no frame could be decoded</source>
        <translation>no frame could be decoded</translation>
    </message>
    <message>
        <source>out of memory for a black frame</source>
        <translation>out of memory for a black frame</translation>
    </message>
    <message>
        <source>The compositor gave no frame</source>
        <translation>The compositor gave no frame</translation>
    </message>
    <message>
        <source>The compositor failed without a reason</source>
        <translation>The compositor failed without a reason</translation>
    </message>
    <message>
        <source>the file has no video stream</source>
        <translation>the file has no video stream</translation>
    </message>
    <message>
        <source>the file has no video stream %1</source>
        <translation>the file has no video stream %1</translation>
    </message>
    <message>
        <source>cannot open the %1 decoder: %2</source>
        <translation>cannot open the %1 decoder: %2</translation>
    </message>
    <message>
        <source>the video has no frame size</source>
        <translation>the video has no frame size</translation>
    </message>
    <message>
        <source>cannot convert frames of pixel format %1</source>
        <translation>cannot convert frames of pixel format %1</translation>
    </message>
    <message>
        <source>No composition or video composition to draw</source>
        <translation>No composition or video composition to draw</translation>
    </message>
    <message>
        <source>Frame at %1 s: %2</source>
        <translation>Frame at %1 s: %2</translation>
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
    <name>ProjectListWriter</name>
    <message>
        <source>the list would be too large for the program to read back (%1)</source>
        <translation>the list would be too large for the program to read back (%1)</translation>
    </message>
    <message>
        <source>more than %1 projects</source>
        <translation>more than %1 projects</translation>
    </message>
</context>
<context>
    <name>ProjectManager</name>
    <message>
        <source>%1 could not be read nor moved aside, so it is not replaced</source>
        <translation>%1 could not be read nor moved aside, so it is not replaced</translation>
    </message>
    <message>
        <source>%1 could not be read whole nor kept aside, so it is not replaced</source>
        <translation>%1 could not be read whole nor kept aside, so it is not replaced</translation>
    </message>
</context>
<context>
    <name>PropertyList</name>
    <message>
        <source>Cannot read property list %1: %2</source>
        <translation>Cannot read property list %1: %2</translation>
    </message>
    <message>
        <source>empty data</source>
        <translation>empty data</translation>
    </message>
    <message>
        <source>too large</source>
        <translation>too large</translation>
    </message>
    <message>
        <source>not a valid property list</source>
        <translation>not a valid property list</translation>
    </message>
    <message>
        <source>nested too deeply</source>
        <translation>nested too deeply</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>Cannot write property list %1: %2</source>
        <translation>Cannot write property list %1: %2</translation>
    </message>
    <message>
        <source>no file name</source>
        <translation>no file name</translation>
    </message>
    <message>
        <source>could not encode the value</source>
        <translation>could not encode the value</translation>
    </message>
    <message>
        <source>could not sync the new file</source>
        <translation>could not sync the new file</translation>
    </message>
    <message>
        <source>could not put the new file in place (%1)</source>
        <translation>could not put the new file in place (%1)</translation>
    </message>
    <message>
        <source>too many dictionaries for its size</source>
        <translation>too many dictionaries for its size</translation>
    </message>
    <message>
        <source>too many values once unfolded</source>
        <translation>too many values once unfolded</translation>
    </message>
    <message>
        <source>too many values</source>
        <translation>too many values</translation>
    </message>
    <message>
        <source>a dictionary holds too many keys</source>
        <translation>a dictionary holds too many keys</translation>
    </message>
    <message>
        <source>too much text once unfolded</source>
        <translation>too much text once unfolded</translation>
    </message>
    <message>
        <source>too large to be held in memory</source>
        <translation>too large to be held in memory</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Folder</translation>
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
        <translation>Center</translation>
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
        <source>QuickTime movies</source>
        <translation>QuickTime movies</translation>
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
    <name>RZTimelineView</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>no such file</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>it is not a regular file</translation>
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
    <name>SingleInstance</name>
    <message>
        <source>Lumvik is already running; its window is brought to the front.</source>
        <translation>Lumvik is already running; its window is brought to the front.</translation>
    </message>
    <message>
        <source>Lumvik is already running with the documents folder %1.</source>
        <translation>Lumvik is already running with the documents folder %1.</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>the lock file cannot be made</source>
        <translation>the lock file cannot be made</translation>
    </message>
    <message>
        <source>%1 is not a regular file and cannot be moved aside</source>
        <translation>%1 is not a regular file and cannot be moved aside</translation>
    </message>
    <message>
        <source>The documents folder %1 cannot be locked (%2), so another Lumvik could be using it: nothing will be saved over its saved projects or favourite fonts.</source>
        <translation>The documents folder %1 cannot be locked (%2), so another Lumvik could be using it: nothing will be saved over its saved projects or favorite fonts.</translation>
    </message>
    <message>
        <source>%1 in the documents folder was not a regular file; it was moved aside as %2.</source>
        <translation>%1 in the documents folder was not a regular file; it was moved aside as %2.</translation>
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
    <name>StoredFile</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>no file name</source>
        <translation>no file name</translation>
    </message>
    <message>
        <source>could not sync the new file</source>
        <translation>could not sync the new file</translation>
    </message>
    <message>
        <source>could not put the new file in place (%1)</source>
        <translation>could not put the new file in place (%1)</translation>
    </message>
    <message>
        <source>could not keep a copy of %1: %2</source>
        <translation>could not keep a copy of %1: %2</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>it is not a file</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>it cannot be read</translation>
    </message>
    <message>
        <source>could not move %1 aside</source>
        <translation>could not move %1 aside</translation>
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
        <translation>Center</translation>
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
    <name>VideoExport</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Only movies are exported</source>
        <translation>Only movies are exported</translation>
    </message>
    <message>
        <source>Unknown movie type for %1</source>
        <translation>Unknown movie type for %1</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 already exists</translation>
    </message>
    <message>
        <source>The export preset is not available</source>
        <translation>The export preset is not available</translation>
    </message>
    <message>
        <source>The export did not finish</source>
        <translation>The export did not finish</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>Cannot write %1</translation>
    </message>
</context>
<context>
    <name>WebEngine</name>
    <message>
        <source>the web engine needs more address space than this program may use (ulimit -v)</source>
        <translation>the web engine needs more address space than this program may use (ulimit -v)</translation>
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
    <message>
        <source>Videos cannot be shown here: %1</source>
        <translation>Videos cannot be shown here: %1</translation>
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
        <source>Leaving without saving loses the changes made since the project was opened.</source>
        <translation>Leaving without saving loses the changes made since the project was opened.</translation>
    </message>
    <message>
        <source>Leaving without saving loses this new project.</source>
        <translation>Leaving without saving loses this new project.</translation>
    </message>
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
    <name>lumvik::EditView</name>
    <message>
        <source>A layer above hides this text</source>
        <translation>A layer above hides this text</translation>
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
        <source>Keep Editing</source>
        <translation>Keep Editing</translation>
    </message>
    <message>
        <source>Leave Without Saving</source>
        <translation>Leave Without Saving</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>Quit Without Saving</translation>
    </message>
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
    <name>lumvik::MusicView</name>
    <message>
        <source>No web browser could be opened for the how-to video. Its address is %1.</source>
        <translation>No web browser could be opened for the how-to video. Its address is %1.</translation>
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
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>Files cut short are left out: %1.</source>
        <translation>Files cut short are left out: %1.</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Files that cannot be read are left out: %1.</source>
        <translation>Files that cannot be read are left out: %1.</translation>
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
        <source>The project %1 could not be deleted, and it stays with its files: %2</source>
        <translation>The project %1 could not be deleted, and it stays with its files: %2</translation>
    </message>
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
    <name>lumvik::RZProgress</name>
    <message>
        <source>%1%</source>
        <extracomment>The export&apos;s progress in percent; %1 is the number.</extracomment>
        <translation>%1%</translation>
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
        <source>The movie is already saved as %1.</source>
        <translation>The movie is already saved as %1.</translation>
    </message>
    <message>
        <source>The movie is on the clipboard, saved as %1.</source>
        <translation>The movie is on the clipboard, saved as %1.</translation>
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
        <source>The saved projects were not opened: their list is larger than this program reads. It is kept unchanged in the documents folder as &quot;%1&quot;; projects saved from now on start a new list.</source>
        <translation>The saved projects were not opened: their list is larger than this program reads. It is kept unchanged in the documents folder as &quot;%1&quot;; projects saved from now on start a new list.</translation>
    </message>
    <message>
        <source>The saved projects could not all be read. The projects found before the damage are shown; the file as it was is kept in the documents folder as &quot;%1&quot;.</source>
        <translation>The saved projects could not all be read. The projects found before the damage are shown; the file as it was is kept in the documents folder as &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Lumvik</source>
        <translation>Lumvik</translation>
    </message>
    <message>
        <source>No page to follow is set (the setting %1).</source>
        <translation>No page to follow is set (the setting %1).</translation>
    </message>
    <message>
        <source>The page to follow, %1, is not a web address.</source>
        <translation>The page to follow, %1, is not a web address.</translation>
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
        <translation>Favorites</translation>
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
