<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>Catalogue</name>
    <message>
        <source>منوعات</source>
        <translation>منوعات</translation>
    </message>
    <message>
        <source>حروف 1</source>
        <translation>حروف 1</translation>
    </message>
    <message>
        <source>حروف 2</source>
        <translation>حروف 2</translation>
    </message>
    <message>
        <source>مخطوطات</source>
        <translation>مخطوطات</translation>
    </message>
    <message>
        <source>زخارف</source>
        <translation>زخارف</translation>
    </message>
    <message>
        <source>ايقونات</source>
        <translation>أيقونات</translation>
    </message>
    <message>
        <source>ورد</source>
        <translation>ورد</translation>
    </message>
    <message>
        <source>ورد ذهبي</source>
        <translation>ورد ذهبي</translation>
    </message>
    <message>
        <source>بالونات</source>
        <translation>بالونات</translation>
    </message>
    <message>
        <source>دخان</source>
        <translation>دخان</translation>
    </message>
    <message>
        <source>فرش</source>
        <translation>فرش</translation>
    </message>
    <message>
        <source>اشكال هندسية</source>
        <translation>أشكال هندسية</translation>
    </message>
    <message>
        <source>قصاصات</source>
        <translation>قصاصات</translation>
    </message>
    <message>
        <source>تواصل اجتماعي</source>
        <translation>تواصل اجتماعي</translation>
    </message>
    <message>
        <source>صوتيات</source>
        <translation>صوتيات</translation>
    </message>
    <message>
        <source>لحظات</source>
        <translation>لحظات</translation>
    </message>
    <message>
        <source>مناسبات</source>
        <translation>مناسبات</translation>
    </message>
    <message>
        <source>أعمال</source>
        <translation>أعمال</translation>
    </message>
    <message>
        <source>أساسي</source>
        <translation>أساسي</translation>
    </message>
    <message>
        <source>توهج</source>
        <translation>توهج</translation>
    </message>
    <message>
        <source>صناديق</source>
        <translation>صناديق</translation>
    </message>
    <message>
        <source>حركات</source>
        <translation>حركات</translation>
    </message>
    <message>
        <source>اكتب هنا</source>
        <translation>اكتب هنا</translation>
    </message>
</context>
<context>
    <name>Composition</name>
    <message>
        <source>the mask movie of %1</source>
        <translation>فيديو القناع في %1</translation>
    </message>
    <message>
        <source>the stretch of it in use lasts %1 s</source>
        <translation>الجزء المستخدم منه مدته %1 ث</translation>
    </message>
    <message>
        <source>it is trimmed at %1 s, but its sound ends at %2 s</source>
        <translation>قُصّ عند %1 ث، لكن صوته ينتهي عند %2 ث</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>its filter &quot;%1&quot; is not in this program</source>
        <translation>مرشّحه «%1» غير موجود في هذا البرنامج</translation>
    </message>
    <message>
        <source>background %1</source>
        <translation>الخلفية %1</translation>
    </message>
    <message>
        <source>media layer %1</source>
        <translation>طبقة الوسائط %1</translation>
    </message>
    <message>
        <source>text %1</source>
        <translation>النص %1</translation>
    </message>
    <message>
        <source>these layers cannot be drawn: %1</source>
        <translation>تعذّر رسم هذه الطبقات: %1</translation>
    </message>
    <message>
        <source>its %1 layers need more than %2 MB of pictures, the most a project may use</source>
        <translation>تحتاج طبقاته الـ%1 إلى أكثر من %2 ميغابايت من الصور، وهو أقصى ما يُسمح به لمشروع</translation>
    </message>
    <message>
        <source>the %1 of &quot;%2&quot; cannot be inserted: %3</source>
        <translation>تعذّر إدراج %1 من «%2»: %3</translation>
    </message>
    <message>
        <source>the file is missing</source>
        <translation>الملف مفقود</translation>
    </message>
    <message>
        <source>there is no picture in it</source>
        <translation>لا صورة فيه</translation>
    </message>
    <message>
        <source>the used stretch of &quot;%1&quot; (%2 s) is too short to fill %3 s</source>
        <translation>المقطع المستخدم من «%1» (%2 ث) أقصر من أن يملأ %3 ث</translation>
    </message>
    <message>
        <source>mask movie</source>
        <translation>فيديو القناع</translation>
    </message>
    <message>
        <source>timing movie</source>
        <translation>فيديو التوقيت</translation>
    </message>
    <message>
        <source>there is no sound in it</source>
        <translation>لا صوت فيه</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (%2)</source>
        <translation>«%1» (%2)</translation>
    </message>
    <message>
        <source>the backgrounds last %1 s, which is not a movie&apos;s length</source>
        <translation>مدة الخلفيات %1 ث، وهذه ليست مدة فيديو</translation>
    </message>
    <message>
        <source>Nothing videos</source>
        <translation>لا فيديو فيه</translation>
    </message>
    <message>
        <source>the project names files that cannot be used: %1</source>
        <translation>يذكر المشروع ملفات لا يمكن استخدامها: %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>، </translation>
    </message>
    <message>
        <source>there is no project</source>
        <translation>لا يوجد مشروع</translation>
    </message>
    <message>
        <source>the long side %1 is not a size</source>
        <translation>الضلع الأطول %1 ليس مقاسًا صالحًا</translation>
    </message>
    <message>
        <source>there are no aspect ratios</source>
        <translation>لا توجد أبعاد</translation>
    </message>
    <message>
        <source>the aspect ratio &quot;%1&quot; is not usable</source>
        <translation>الأبعاد «%1» غير صالحة</translation>
    </message>
    <message>
        <source>the frame&apos;s pixels could not be drawn on the GPU</source>
        <translation>تعذّر رسم الإطار على معالج الرسوميات</translation>
    </message>
    <message>
        <source>the instruction is not a custom composition instruction</source>
        <translation>تعليمات التركيب ليست من النوع المطلوب</translation>
    </message>
    <message>
        <source>no render context</source>
        <translation>لا يوجد سياق للرسم</translation>
    </message>
    <message>
        <source>no GPU renderer</source>
        <translation>لا يوجد راسم على معالج الرسوميات</translation>
    </message>
    <message>
        <source>the render context gave no pixel buffer</source>
        <translation>لم يُعطِ سياق الرسم ذاكرة للإطار</translation>
    </message>
    <message>
        <source>the instruction has no texture store</source>
        <translation>لا مخزن صور في تعليمات التركيب</translation>
    </message>
    <message>
        <source>the project cannot be built: %1</source>
        <translation>لا يمكن بناء المشروع: %1</translation>
    </message>
    <message>
        <source>no export session can be made</source>
        <translation>تعذّر بدء جلسة التصدير</translation>
    </message>
</context>
<context>
    <name>ContentInfo</name>
    <message>
        <source>the file is missing</source>
        <translation>الملف مفقود</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>تعذّرت قراءة الملف</translation>
    </message>
    <message>
        <source>it is not a picture of a known kind</source>
        <translation>ليس صورة من نوع معروف</translation>
    </message>
    <message>
        <source>the picture is damaged</source>
        <translation>الصورة تالفة</translation>
    </message>
    <message>
        <source>the picture cannot be read</source>
        <translation>تعذّرت قراءة الصورة</translation>
    </message>
    <message>
        <source>no file chosen</source>
        <translation>لم يُختر ملف</translation>
    </message>
    <message>
        <source>a JPEG picture, but %1</source>
        <translation>صورة JPEG، لكن %1</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>إنه مجلد</translation>
    </message>
</context>
<context>
    <name>DurationLayout</name>
    <message>
        <source>ملصق</source>
        <translation>ملصق</translation>
    </message>
    <message>
        <source>مدة الفيديو</source>
        <translation>مدة الفيديو</translation>
    </message>
</context>
<context>
    <name>EditController</name>
    <message>
        <source>the project cannot be built: %1</source>
        <translation>لا يمكن بناء المشروع: %1</translation>
    </message>
    <message>
        <source>no export session can be made</source>
        <translation>تعذّر بدء جلسة التصدير</translation>
    </message>
</context>
<context>
    <name>EditorWidget</name>
    <message>
        <source>Layers</source>
        <translation>الطبقات</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>تم</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>permission denied</source>
        <translation>لا يوجد إذن بالوصول</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>القرص ممتلئ</translation>
    </message>
    <message>
        <source>the file cannot be opened</source>
        <translation>تعذّر فتح الملف</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>تعذّرت قراءة الملف</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>تعذّرت الكتابة في الملف</translation>
    </message>
    <message>
        <source>the file cannot be renamed</source>
        <translation>تعذّرت إعادة تسمية الملف</translation>
    </message>
    <message>
        <source>the file cannot be removed</source>
        <translation>تعذّر حذف الملف</translation>
    </message>
    <message>
        <source>the file cannot be copied</source>
        <translation>تعذّر نسخ الملف</translation>
    </message>
    <message>
        <source>the file cannot be used</source>
        <translation>تعذّر استخدام الملف</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>إنه مجلد</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ليس ملفاً عادياً</translation>
    </message>
    <message>
        <source>its links go round in a loop</source>
        <translation>روابطه تدور في حلقة مغلقة</translation>
    </message>
</context>
<context>
    <name>FolderBrowser</name>
    <message>
        <source>Could not delete %1.</source>
        <translation>تعذر حذف %1.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>تحديد</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>الحجم</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>تاريخ الإنشاء</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>تاريخ التعديل</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>Passed URL is incorrect or item at specified URL doesn&apos;t exist</source>
        <translation>الرابط المعطى غير صحيح أو لا يوجد عنصر في الموضع المحدد</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>تم</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>الملفات</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>URL is incorrect.</source>
        <translation>الرابط غير صحيح.</translation>
    </message>
    <message>
        <source>No application is set to open “%1”.</source>
        <translation>لا يوجد تطبيق معيّن لفتح «%1».</translation>
    </message>
    <message>
        <source>No file manager could show “%1”.</source>
        <translation>لم يتمكن أي مدير ملفات من عرض «%1».</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>اختيار</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>فتح</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>إظهار في المجلد</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>نسخ المسار</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>حسناً</translation>
    </message>
    <message>
        <source>The file “%1” couldn’t be opened because there is no such file.</source>
        <translation>تعذر فتح الملف «%1» لأنه لا يوجد ملف بهذا الاسم.</translation>
    </message>
    <message>
        <source>The file “%1” couldn’t be opened.</source>
        <translation>تعذر فتح الملف «%1».</translation>
    </message>
    <message>
        <source>The file “%1” couldn’t be opened because it isn’t a folder.</source>
        <translation>تعذر فتح الملف «%1» لأنه ليس مجلداً.</translation>
    </message>
    <message>
        <source>The folder “%1” couldn’t be opened because you don’t have permission to view it.</source>
        <translation>تعذر فتح المجلد «%1» لأنك لا تملك إذناً بعرضه.</translation>
    </message>
    <message>
        <source>The file “%1” couldn’t be opened because it isn’t in the correct format.</source>
        <translation>تعذر فتح الملف «%1» لأنه ليس بالتنسيق الصحيح.</translation>
    </message>
    <message>
        <source>, </source>
        <translation>، </translation>
    </message>
    <message>
        <source>This file cannot be shown here: %1</source>
        <translation>لا يمكن عرض هذا الملف هنا: %1</translation>
    </message>
</context>
<context>
    <name>Fonts</name>
    <message>
        <source>it is %1 MB, more than a font file holds</source>
        <translation>حجمه %1 ميغابايت، أكثر مما يحمله ملف خط</translation>
    </message>
    <message>
        <source>it is not a font</source>
        <translation>ليس خطًا</translation>
    </message>
    <message>
        <source>it is cut short</source>
        <translation>ناقص</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>تتعذّر قراءته</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>فارغ</translation>
    </message>
</context>
<context>
    <name>Imports</name>
    <message>
        <source>the file is not a font</source>
        <translation>الملف ليس خطًا</translation>
    </message>
    <message>
        <source>the font could not be copied</source>
        <translation>تعذّر نسخ الخط</translation>
    </message>
    <message>
        <source>the picture has no pixels</source>
        <translation>الصورة فارغة</translation>
    </message>
    <message>
        <source>no place to write the picture</source>
        <translation>لا مكان لحفظ الصورة</translation>
    </message>
    <message>
        <source>the picture could not be written as PNG</source>
        <translation>تعذّر حفظ الصورة بصيغة PNG</translation>
    </message>
    <message>
        <source>the movie has no sound</source>
        <translation>لا صوت في الفيديو</translation>
    </message>
    <message>
        <source>no sound export</source>
        <translation>تعذّر تصدير الصوت</translation>
    </message>
</context>
<context>
    <name>JpegHeader</name>
    <message>
        <source>its header is damaged</source>
        <translation>ترويسته تالفة</translation>
    </message>
    <message>
        <source>its header is cut short</source>
        <translation>ترويسته ناقصة</translation>
    </message>
    <message>
        <source>its header has no frame size</source>
        <translation>ترويسته بلا مقاس للصورة</translation>
    </message>
    <message>
        <source>its header gives no frame size</source>
        <translation>ترويسته لا تذكر مقاس الصورة</translation>
    </message>
</context>
<context>
    <name>LinkAlert</name>
    <message>
        <source>No web browser could be opened for %1.</source>
        <translation>تعذّر فتح متصفح ويب للعنوان %1.</translation>
    </message>
</context>
<context>
    <name>Media</name>
    <message>
        <source>its frames grow to %1 x %2 pixels, more than the %3 million decoded here</source>
        <translation>تكبر إطاراته إلى %1 × %2 بكسل، أكثر من %3 مليون بكسل يُفكّ ترميزها هنا</translation>
    </message>
    <message>
        <source>Video track %1</source>
        <translation>مسار الفيديو %1</translation>
    </message>
    <message>
        <source>its sample rate of %1 Hz is outside %2 to %3 Hz</source>
        <translation>معدّل عيّناته %1 هرتز، خارج المدى من %2 إلى %3 هرتز</translation>
    </message>
    <message>
        <source>its frames are %1 x %2 pixels, more than the %3 million decoded here</source>
        <translation>إطاراته %1 × %2 بكسل، أكثر من %3 مليون بكسل يُفكّ ترميزها هنا</translation>
    </message>
    <message>
        <source>the system refused a thread or lock (%1)</source>
        <translation>رفض النظام خيط تنفيذ أو قفلًا (%1)</translation>
    </message>
    <message>
        <source>an internal error (%1)</source>
        <translation>خطأ داخلي (%1)</translation>
    </message>
    <message>
        <source>an internal error</source>
        <translation>خطأ داخلي</translation>
    </message>
    <message>
        <source>The frames cannot be made: %1</source>
        <translation>تعذّر صنع الإطارات: %1</translation>
    </message>
    <message>
        <source>The frame at %1 s shows %2 videos at once, more than %3</source>
        <translation>الإطار عند %1 ث يعرض %2 فيديو معًا، أكثر من %3</translation>
    </message>
    <message>
        <source>No media file given</source>
        <translation>لم يُحدَّد ملف وسائط</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>تعذّرت قراءة %1: %2</translation>
    </message>
    <message>
        <source>Export to %1 failed: %2</source>
        <translation>فشل التصدير إلى %1: %2</translation>
    </message>
    <message>
        <source>no output file given</source>
        <translation>لم يُحدَّد ملف للحفظ</translation>
    </message>
    <message>
        <source>the output path is a folder</source>
        <translation>مسار الحفظ مجلد</translation>
    </message>
    <message>
        <source>a file already exists there</source>
        <translation>يوجد ملف بالاسم نفسه</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>المجلد %1 غير موجود</translation>
    </message>
    <message>
        <source>nothing to export</source>
        <translation>لا شيء للتصدير</translation>
    </message>
    <message>
        <source>%1: the file is cut short</source>
        <translation>%1: الملف ناقص</translation>
    </message>
    <message>
        <source>the source has no video track</source>
        <translation>لا مسار فيديو في المصدر</translation>
    </message>
    <message>
        <source>the source has no sound track</source>
        <translation>لا مسار صوت في المصدر</translation>
    </message>
    <message>
        <source>the time range to export is empty</source>
        <translation>المدة المطلوب تصديرها فارغة</translation>
    </message>
    <message>
        <source>the source says it lasts %1 s, which is not a movie&apos;s length</source>
        <translation>يذكر المصدر أن مدته %1 ث، وهذه ليست مدة فيديو</translation>
    </message>
    <message>
        <source>Export to %1 failed: the frames ended early</source>
        <translation>فشل التصدير إلى %1: انتهت الإطارات قبل أوانها</translation>
    </message>
    <message>
        <source>%1 has no video track</source>
        <translation>لا مسار فيديو في %1</translation>
    </message>
    <message>
        <source>No frame at %1 s</source>
        <translation>لا إطار عند %1 ث</translation>
    </message>
    <message>
        <source>The composition has no frames</source>
        <translation>لا إطارات في التركيب</translation>
    </message>
    <message>
        <source>The composition has no video track</source>
        <translation>لا مسار فيديو في التركيب</translation>
    </message>
    <message>
        <source>Nothing to take an image of</source>
        <translation>لا شيء لالتقاط صورة منه</translation>
    </message>
    <message>
        <source>Cannot read the sound of %1: %2%3</source>
        <translation>تعذّرت قراءة صوت %1: %2%3</translation>
    </message>
    <message>
        <source>the file has no sound track %1</source>
        <translation>لا مسار صوت %1 في الملف</translation>
    </message>
    <message>
        <source>the file is cut short</source>
        <translation>الملف ناقص</translation>
    </message>
    <message>
        <source>no decoder for %1</source>
        <translation>لا مفكك ترميز لـ %1</translation>
    </message>
    <message>
        <source>cannot open the decoder</source>
        <translation>تعذّر فتح مفكك الترميز</translation>
    </message>
    <message>
        <source>cannot resample the sound</source>
        <translation>تعذّر تحويل معدل الصوت</translation>
    </message>
    <message>
        <source>cannot decode the sound</source>
        <translation>تعذّر فك ترميز الصوت</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>الملف غير موجود</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>لا يوجد إذن بالوصول</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>القرص ممتلئ</translation>
    </message>
    <message>
        <source>the file has grown too large</source>
        <translation>تجاوز الملف الحجم المسموح</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>القرص للقراءة فقط</translation>
    </message>
    <message>
        <source>the disk could not be read or written</source>
        <translation>تعذّرت القراءة من القرص أو الكتابة عليه</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>نفدت الذاكرة</translation>
    </message>
    <message>
        <source>the data is damaged or of an unknown kind</source>
        <translation>البيانات تالفة أو من نوع غير معروف</translation>
    </message>
    <message>
        <source>the file ends too early</source>
        <translation>ينتهي الملف قبل أوانه</translation>
    </message>
    <message>
        <source>this kind of file cannot be read here</source>
        <translation>لا يمكن قراءة هذا النوع من الملفات هنا</translation>
    </message>
    <message>
        <source>this kind of file cannot be written here</source>
        <translation>لا يمكن كتابة هذا النوع من الملفات هنا</translation>
    </message>
    <message>
        <source>media error %1 (%2)</source>
        <translation>خطأ وسائط %1 (%2)</translation>
    </message>
    <message>
        <source>cannot convert %1x%2 frames to %3x%4</source>
        <translation>تعذّر تحويل إطارات %1×%2 إلى %3×%4</translation>
    </message>
    <message>
        <source>colour conversion failed</source>
        <translation>فشل تحويل الألوان</translation>
    </message>
    <message>
        <source>out of memory for a %1x%2 frame</source>
        <translation>لا ذاكرة تكفي لإطار %1×%2</translation>
    </message>
    <message>
        <source>cannot convert %1x%2 pictures of format %3 to %4x%5</source>
        <translation>تعذّر تحويل صور %1×%2 بصيغة %3 إلى %4×%5</translation>
    </message>
    <message>
        <source>out of memory for a frame</source>
        <translation>لا ذاكرة تكفي لإطار</translation>
    </message>
    <message>
        <source>Cannot decode %1: %2</source>
        <translation>تعذّر فك ترميز %1: %2</translation>
    </message>
    <message>
        <source>no H.264 encoder (libx264) available</source>
        <translation>لا يتوفر مرمّز H.264 (libx264)</translation>
    </message>
    <message>
        <source>cannot open the H.264 encoder</source>
        <translation>تعذّر فتح مرمّز H.264</translation>
    </message>
    <message>
        <source>cannot add the video track</source>
        <translation>تعذّرت إضافة مسار الفيديو</translation>
    </message>
    <message>
        <source>no AAC encoder available</source>
        <translation>لا يتوفر مرمّز AAC</translation>
    </message>
    <message>
        <source>cannot open the AAC encoder</source>
        <translation>تعذّر فتح مرمّز AAC</translation>
    </message>
    <message>
        <source>cannot add the sound track</source>
        <translation>تعذّرت إضافة مسار الصوت</translation>
    </message>
    <message>
        <source>cannot allocate a sound frame</source>
        <translation>تعذّر حجز إطار صوت</translation>
    </message>
    <message>
        <source>encoding failed</source>
        <translation>فشل الترميز</translation>
    </message>
    <message>
        <source>cannot write to the movie file</source>
        <translation>تعذّرت الكتابة في ملف الفيديو</translation>
    </message>
    <message>
        <source>sound encoding failed</source>
        <translation>فشل ترميز الصوت</translation>
    </message>
    <message>
        <source>an M4A file holds sound only</source>
        <translation>ملف M4A للصوت فقط</translation>
    </message>
    <message>
        <source>nothing to write: neither video nor sound</source>
        <translation>لا شيء للكتابة: لا فيديو ولا صوت</translation>
    </message>
    <message>
        <source>cannot make a %1 file</source>
        <translation>تعذّر إنشاء ملف %1</translation>
    </message>
    <message>
        <source>cannot open %1</source>
        <translation>تعذّر فتح %1</translation>
    </message>
    <message>
        <source>cannot write the file header</source>
        <translation>تعذّرت كتابة ترويسة الملف</translation>
    </message>
    <message>
        <source>this file has no video track</source>
        <translation>لا مسار فيديو في هذا الملف</translation>
    </message>
    <message>
        <source>video encoding failed</source>
        <translation>فشل ترميز الفيديو</translation>
    </message>
    <message>
        <source>this file has no sound track</source>
        <translation>لا مسار صوت في هذا الملف</translation>
    </message>
    <message>
        <source>cannot finish the movie file</source>
        <translation>تعذّر إتمام ملف الفيديو</translation>
    </message>
    <message>
        <source>cannot close the movie file</source>
        <translation>تعذّر إغلاق ملف الفيديو</translation>
    </message>
    <message>
        <source>Cannot write a movie: no output file given</source>
        <translation>تعذّرت كتابة الفيديو: لم يُحدَّد ملف للحفظ</translation>
    </message>
    <message>
        <source>Cannot write %1: the folder %2 does not exist</source>
        <translation>تعذّرت كتابة %1: المجلد %2 غير موجود</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>تعذّرت كتابة %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: the temporary file cannot be locked</source>
        <translation>تعذّرت كتابة %1: تعذّر قفل الملف المؤقت</translation>
    </message>
    <message>
        <source>the file has no video track</source>
        <translation>لا مسار فيديو في الملف</translation>
    </message>
    <message>
        <source>a frame is missing</source>
        <translation>ينقصه إطار</translation>
    </message>
    <message>
        <source>No source track</source>
        <translation>لا مسار مصدر</translation>
    </message>
    <message>
        <source>Track %1 of %2 is not of this track&apos;s media type</source>
        <translation>المسار %1 من %2 ليس من نوع وسائط هذا المسار</translation>
    </message>
    <message>
        <source>Empty or invalid time range</source>
        <translation>مدة فارغة أو غير صالحة</translation>
    </message>
    <message>
        <source>Invalid insertion time</source>
        <translation>وقت إدراج غير صالح</translation>
    </message>
    <message>
        <source>Time range %1–%2 s lies outside the source track (0–%3 s)</source>
        <translation>المدة %1–%2 ث خارج مسار المصدر (0–%3 ث)</translation>
    </message>
    <message>
        <source>The compositor has no render context</source>
        <translation>لا سياق رسم لدى المركِّب</translation>
    </message>
    <message>
        <source>The item has no picture to show</source>
        <translation>لا صورة لعرضها</translation>
    </message>
    <message>
        <source>%1 has neither picture nor sound</source>
        <translation>لا صورة ولا صوت في %1</translation>
    </message>
    <message>
        <source>No composition to play</source>
        <translation>لا تركيب لتشغيله</translation>
    </message>
    <message>
        <source>no frame could be decoded</source>
        <translation>تعذّر فك ترميز أي إطار</translation>
    </message>
    <message>
        <source>out of memory for a black frame</source>
        <translation>لا ذاكرة تكفي لإطار أسود</translation>
    </message>
    <message>
        <source>The compositor gave no frame</source>
        <translation>لم يُعطِ المركِّب إطارًا</translation>
    </message>
    <message>
        <source>The compositor failed without a reason</source>
        <translation>فشل المركِّب دون سبب</translation>
    </message>
    <message>
        <source>the file has no video stream</source>
        <translation>لا مسار فيديو في الملف</translation>
    </message>
    <message>
        <source>the file has no video stream %1</source>
        <translation>لا مسار فيديو %1 في الملف</translation>
    </message>
    <message>
        <source>cannot open the %1 decoder: %2</source>
        <translation>تعذّر فتح مفكك ترميز %1: %2</translation>
    </message>
    <message>
        <source>the video has no frame size</source>
        <translation>لا مقاس لإطارات الفيديو</translation>
    </message>
    <message>
        <source>cannot convert frames of pixel format %1</source>
        <translation>تعذّر تحويل إطارات بصيغة البكسل %1</translation>
    </message>
    <message>
        <source>No composition or video composition to draw</source>
        <translation>لا تركيب لرسمه</translation>
    </message>
    <message>
        <source>Frame at %1 s: %2</source>
        <translation>الإطار عند %1 ث: %2</translation>
    </message>
</context>
<context>
    <name>PhotoAlbums</name>
    <message>
        <source>Camera Roll</source>
        <translation>ألبوم الكاميرا</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>لقطات الشاشة</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>الفيديوهات</translation>
    </message>
</context>
<context>
    <name>ProjectListWriter</name>
    <message>
        <source>the list would be too large for the program to read back (%1)</source>
        <translation>ستصبح القائمة أكبر من أن يقرأها البرنامج من جديد (%1)</translation>
    </message>
    <message>
        <source>more than %1 projects</source>
        <translation>أكثر من %1 مشروع</translation>
    </message>
</context>
<context>
    <name>ProjectManager</name>
    <message>
        <source>%1 could not be read nor moved aside, so it is not replaced</source>
        <translation>تعذّرت قراءة %1 ونقله جانبًا، لذا لن يُستبدل</translation>
    </message>
    <message>
        <source>%1 could not be read whole nor kept aside, so it is not replaced</source>
        <translation>تعذّرت قراءة %1 كاملًا وحفظ نسخة منه، لذا لن يُستبدل</translation>
    </message>
</context>
<context>
    <name>PropertyList</name>
    <message>
        <source>Cannot read property list %1: %2</source>
        <translation>تعذّرت قراءة قائمة الخصائص %1: %2</translation>
    </message>
    <message>
        <source>empty data</source>
        <translation>البيانات فارغة</translation>
    </message>
    <message>
        <source>too large</source>
        <translation>كبير جدًا</translation>
    </message>
    <message>
        <source>not a valid property list</source>
        <translation>ليست قائمة خصائص صالحة</translation>
    </message>
    <message>
        <source>nested too deeply</source>
        <translation>متداخلة أكثر مما ينبغي</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>الملف فارغ</translation>
    </message>
    <message>
        <source>Cannot write property list %1: %2</source>
        <translation>تعذّرت كتابة قائمة الخصائص %1: %2</translation>
    </message>
    <message>
        <source>no file name</source>
        <translation>لا اسم للملف</translation>
    </message>
    <message>
        <source>could not encode the value</source>
        <translation>تعذّر ترميز القيمة</translation>
    </message>
    <message>
        <source>could not sync the new file</source>
        <translation>تعذّر حفظ الملف الجديد على القرص</translation>
    </message>
    <message>
        <source>could not put the new file in place (%1)</source>
        <translation>تعذّر وضع الملف الجديد مكان القديم (%1)</translation>
    </message>
    <message>
        <source>too many dictionaries for its size</source>
        <translation>قواميس كثيرة جدًا بالنسبة إلى حجمه</translation>
    </message>
    <message>
        <source>too many values once unfolded</source>
        <translation>قيم كثيرة جدًا بعد فكها</translation>
    </message>
    <message>
        <source>too many values</source>
        <translation>قيم كثيرة جدًا</translation>
    </message>
    <message>
        <source>a dictionary holds too many keys</source>
        <translation>قاموس فيه مفاتيح كثيرة جدًا</translation>
    </message>
    <message>
        <source>too much text once unfolded</source>
        <translation>نصوص كثيرة جدًا بعد فكها</translation>
    </message>
    <message>
        <source>too large to be held in memory</source>
        <translation>أكبر من أن تتسع له الذاكرة</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <translation>القرص</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>مجهول</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>مجلّد</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>Left</source>
        <translation>يسار</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>وسط</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>يمين</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>تدرج</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The tutorial videos cannot be played in this version yet.</source>
        <translation>لا يمكن تشغيل الفيديوهات التعليمية في هذا الإصدار بعد.</translation>
    </message>
    <message>
        <source>Import a font</source>
        <translation>استيراد خط</translation>
    </message>
    <message>
        <source>Import music or a movie&apos;s sound</source>
        <translation>استيراد موسيقى أو صوت فيديو</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>الخطوط</translation>
    </message>
    <message>
        <source>Music and movies</source>
        <translation>الموسيقى والفيديوهات</translation>
    </message>
    <message>
        <source>حسناً</source>
        <translation>حسناً</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>حسناً</translation>
    </message>
    <message>
        <source>Save the video as</source>
        <translation>حفظ الفيديو باسم</translation>
    </message>
    <message>
        <source>QuickTime movies</source>
        <translation>أفلام QuickTime</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>الكاميرا</translation>
    </message>
    <message>
        <source>Take Photo</source>
        <translation>التقاط صورة</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>تسجيل</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>RZTimelineView</name>
    <message>
        <source>%1 s</source>
        <translation>%1 ث</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>no such file</source>
        <translation>الملف غير موجود</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>إنه مجلد</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ليس ملفًا عاديًا</translation>
    </message>
</context>
<context>
    <name>ReviewPrompt</name>
    <message>
        <source>Rating Lumvik in a store is not available on this computer.</source>
        <translation>تقييم Lumvik في متجر غير متاح على هذا الحاسوب.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Lumvik is already running; its window is brought to the front.</source>
        <translation>Lumvik يعمل بالفعل؛ أُحضرت نافذته إلى المقدمة.</translation>
    </message>
    <message>
        <source>Lumvik is already running with the documents folder %1.</source>
        <translation>Lumvik يعمل بالفعل بمجلد المستندات %1.</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>لا يوجد إذن بالوصول</translation>
    </message>
    <message>
        <source>the lock file cannot be made</source>
        <translation>تعذّر إنشاء ملف القفل</translation>
    </message>
    <message>
        <source>%1 is not a regular file and cannot be moved aside</source>
        <translation>%1 ليس ملفًا عاديًا وتعذّر نقله جانبًا</translation>
    </message>
    <message>
        <source>The documents folder %1 cannot be locked (%2), so another Lumvik could be using it: nothing will be saved over its saved projects or favourite fonts.</source>
        <translation>تعذّر قفل مجلد المستندات %1 (%2)، فقد يكون Lumvik آخر يستخدمه: لن يُحفظ شيء فوق مشاريعه المحفوظة أو خطوطه المفضلة.</translation>
    </message>
    <message>
        <source>%1 in the documents folder was not a regular file; it was moved aside as %2.</source>
        <translation>لم يكن %1 في مجلد المستندات ملفًا عاديًا، فنُقل جانبًا باسم %2.</translation>
    </message>
</context>
<context>
    <name>SocialKits</name>
    <message>
        <source>The social network&apos;s profile is not available on this platform.</source>
        <translation>الملف الشخصي على الشبكة الاجتماعية غير متاح على هذا النظام.</translation>
    </message>
    <message>
        <source>The social network&apos;s login is not available on this platform, so nothing was sent.</source>
        <translation>تسجيل الدخول إلى الشبكة الاجتماعية غير متاح على هذا النظام، لذلك لم يُرسل شيء.</translation>
    </message>
    <message>
        <source>The social network&apos;s camera is not available on this platform, so nothing was sent.</source>
        <translation>كاميرا الشبكة الاجتماعية غير متاحة على هذا النظام، لذلك لم يُرسل شيء.</translation>
    </message>
</context>
<context>
    <name>StoredFile</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>تعذّرت كتابة %1: %2</translation>
    </message>
    <message>
        <source>no file name</source>
        <translation>لا اسم للملف</translation>
    </message>
    <message>
        <source>could not sync the new file</source>
        <translation>تعذّر حفظ الملف الجديد على القرص</translation>
    </message>
    <message>
        <source>could not put the new file in place (%1)</source>
        <translation>تعذّر وضع الملف الجديد مكان القديم (%1)</translation>
    </message>
    <message>
        <source>could not keep a copy of %1: %2</source>
        <translation>تعذّر حفظ نسخة من %1: %2</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>ليس ملفًا</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>تعذّرت قراءته</translation>
    </message>
    <message>
        <source>could not move %1 aside</source>
        <translation>تعذّر نقل %1 جانبًا</translation>
    </message>
</context>
<context>
    <name>SubTool</name>
    <message>
        <source>Font</source>
        <translation>الخط</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>النمط</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>اللون</translation>
    </message>
    <message>
        <source>AlignmentL</source>
        <translation>يسار</translation>
    </message>
    <message>
        <source>AlignmentC</source>
        <translation>وسط</translation>
    </message>
    <message>
        <source>AlignmentR</source>
        <translation>يمين</translation>
    </message>
    <message>
        <source>Text Gradient</source>
        <translation>تدرج</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>الحد</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>الظل</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>النقش</translation>
    </message>
</context>
<context>
    <name>Tools</name>
    <message>
        <source>Text</source>
        <translation>نص</translation>
    </message>
    <message>
        <source>Sticker</source>
        <translation>ملصق</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>وسائط</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>الأبعاد</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>موسيقى</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>الخلفية</translation>
    </message>
    <message>
        <source>Sound On</source>
        <translation>تشغيل الصوت</translation>
    </message>
    <message>
        <source>Sound Off</source>
        <translation>كتم الصوت</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>استبدال</translation>
    </message>
    <message>
        <source>StickerAnim</source>
        <translation>حركة</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>الشفافية</translation>
    </message>
    <message>
        <source>Add Mask</source>
        <translation>إضافة قناع</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>قص</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>اللون</translation>
    </message>
    <message>
        <source>Sticker Gradient</source>
        <translation>تدرج الملصق</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>التحجيم</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>مستوى الصوت</translation>
    </message>
    <message>
        <source>Music Trim</source>
        <translation>قص الموسيقى</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>القالب</translation>
    </message>
</context>
<context>
    <name>TutorialController</name>
    <message>
        <source>شروحات التطبيق</source>
        <translation>شروحات التطبيق</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>حاول مرة أخرى</translation>
    </message>
    <message>
        <source>Lumvik tutorial, %1</source>
        <translation>شرح Lumvik، %1</translation>
    </message>
</context>
<context>
    <name>VXPhotosPickerConfigure</name>
    <message>
        <source>اضغط هنا لإختيار الألبوم</source>
        <translation>اضغط هنا لاختيار الألبوم</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>تم</translation>
    </message>
    <message>
        <source>No albums</source>
        <translation>لا توجد ألبومات</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>تحديد</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>إلغاء التحديد</translation>
    </message>
</context>
<context>
    <name>VideoExport</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>تعذّرت قراءة %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>تعذّرت كتابة %1: %2</translation>
    </message>
    <message>
        <source>Only movies are exported</source>
        <translation>لا يُصدَّر إلا الفيديو</translation>
    </message>
    <message>
        <source>Unknown movie type for %1</source>
        <translation>نوع فيديو غير معروف لـ %1</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 موجود مسبقًا</translation>
    </message>
    <message>
        <source>The export preset is not available</source>
        <translation>إعداد التصدير غير متاح</translation>
    </message>
    <message>
        <source>The export did not finish</source>
        <translation>لم يكتمل التصدير</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>تعذّرت كتابة %1</translation>
    </message>
</context>
<context>
    <name>WebEngine</name>
    <message>
        <source>the web engine needs more address space than this program may use (ulimit -v)</source>
        <translation>يحتاج محرك الويب إلى مساحة عناوين أكبر مما يُسمح لهذا البرنامج باستخدامه (⁨ulimit -v⁩)</translation>
    </message>
</context>
<context>
    <name>WebVideoPlayer</name>
    <message>
        <source>The player could not be set up: %1</source>
        <translation>تعذر تجهيز المشغل: %1</translation>
    </message>
    <message>
        <source>The player stopped unexpectedly.</source>
        <translation>توقف المشغل بشكل غير متوقع.</translation>
    </message>
    <message>
        <source>The video link is not valid.</source>
        <translation>رابط الفيديو غير صالح.</translation>
    </message>
    <message>
        <source>This video cannot be played here.</source>
        <translation>لا يمكن تشغيل هذا الفيديو هنا.</translation>
    </message>
    <message>
        <source>The video was not found.</source>
        <translation>لم يُعثر على الفيديو.</translation>
    </message>
    <message>
        <source>The video&apos;s owner does not allow playing it here.</source>
        <translation>لا يسمح صاحب الفيديو بتشغيله هنا.</translation>
    </message>
    <message>
        <source>The tutorial videos need a network connection. They load as soon as the computer is back online.</source>
        <translation>تحتاج الفيديوهات التعليمية إلى اتصال بالشبكة. ستُحمَّل فور عودة الحاسوب إلى الاتصال.</translation>
    </message>
    <message>
        <source>Videos cannot be shown here: %1</source>
        <translation>لا يمكن عرض الفيديوهات هنا: %1</translation>
    </message>
</context>
<context>
    <name>lumvik::BlurView</name>
    <message>
        <source>Blur</source>
        <translation>التمويه</translation>
    </message>
</context>
<context>
    <name>lumvik::EditController</name>
    <message>
        <source>Leaving without saving loses the changes made since the project was opened.</source>
        <translation>المغادرة دون حفظ تُضيع التغييرات التي أُجريت منذ فتح المشروع.</translation>
    </message>
    <message>
        <source>Leaving without saving loses this new project.</source>
        <translation>المغادرة دون حفظ تُضيع هذا المشروع الجديد.</translation>
    </message>
    <message>
        <source>No audio channel</source>
        <translation>لا توجد قناة صوت</translation>
    </message>
    <message>
        <source>The music file could not be copied.</source>
        <translation>تعذر نسخ ملف الموسيقى.</translation>
    </message>
    <message>
        <source>لا تغلق التطبيق اثناء عملية تصدير الفيديو</source>
        <translation>لا تغلق التطبيق أثناء عملية تصدير الفيديو</translation>
    </message>
    <message>
        <source>The video could not be exported: %1</source>
        <translation>تعذر تصدير الفيديو: %1</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>فشل</translation>
    </message>
    <message>
        <source>Extracting sound from video</source>
        <translation>جارٍ استخراج الصوت من الفيديو</translation>
    </message>
    <message>
        <source>This file is not a font that can be used.</source>
        <translation>هذا الملف ليس خطاً يمكن استخدامه.</translation>
    </message>
    <message>
        <source>Can&apos;t take music.</source>
        <translation>تعذر أخذ الموسيقى.</translation>
    </message>
    <message>
        <source>لا يمكن اختيار المزيد</source>
        <translation>لا يمكن اختيار المزيد</translation>
    </message>
    <message>
        <source>The video could not be imported: %1</source>
        <translation>تعذر استيراد الفيديو: %1</translation>
    </message>
    <message>
        <source>no file was written</source>
        <translation>لم يُكتب أي ملف</translation>
    </message>
    <message>
        <source>The photo could not be read.</source>
        <translation>تعذرت قراءة الصورة.</translation>
    </message>
    <message>
        <source>The photo could not be saved: %1</source>
        <translation>تعذر حفظ الصورة: %1</translation>
    </message>
    <message>
        <source>The project could not be saved: %1</source>
        <translation>تعذر حفظ المشروع: %1</translation>
    </message>
    <message>
        <source>You can&apos;t Add more!</source>
        <translation>لا يمكنك إضافة المزيد!</translation>
    </message>
</context>
<context>
    <name>lumvik::EditView</name>
    <message>
        <source>A layer above hides this text</source>
        <translation>طبقة في الأعلى تخفي هذا النص</translation>
    </message>
</context>
<context>
    <name>lumvik::EditorPlaceholder</name>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>The editor is not part of this version yet: this screen only shows the project.</source>
        <translation>المحرر ليس جزءاً من هذا الإصدار بعد: تعرض هذه الشاشة المشروع فقط.</translation>
    </message>
</context>
<context>
    <name>lumvik::EditorWidget</name>
    <message>
        <source>Keep Editing</source>
        <translation>متابعة التحرير</translation>
    </message>
    <message>
        <source>Leave Without Saving</source>
        <translation>المغادرة دون حفظ</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>الخروج دون حفظ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Do you want to save?</source>
        <translation>هل تريد الحفظ؟</translation>
    </message>
    <message>
        <source>No</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>A video is being exported. Wait for it to finish, or cancel the export and close?</source>
        <translation>يجري تصدير فيديو. هل تنتظر حتى ينتهي، أم تلغي التصدير وتغلق البرنامج؟</translation>
    </message>
    <message>
        <source>Cancel export</source>
        <translation>إلغاء التصدير</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>انتظار</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>تراجع</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>إعادة</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>تصدير</translation>
    </message>
    <message>
        <source>Export the video</source>
        <translation>تصدير الفيديو</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>تشغيل</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
</context>
<context>
    <name>lumvik::FontSizeView</name>
    <message>
        <source>Scale</source>
        <translation>التحجيم</translation>
    </message>
</context>
<context>
    <name>lumvik::LayerController</name>
    <message>
        <source>Layers</source>
        <translation>الطبقات</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>الطبقة %1</translation>
    </message>
</context>
<context>
    <name>lumvik::MainWindow</name>
    <message>
        <source>Home</source>
        <translation>الرئيسية</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>المشاريع</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>الشرح</translation>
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
        <translation>تعذّر فتح متصفح ويب لعرض فيديو الشرح. عنوانه %1.</translation>
    </message>
</context>
<context>
    <name>lumvik::OpacityView</name>
    <message>
        <source>Opacity</source>
        <translation>الشفافية</translation>
    </message>
</context>
<context>
    <name>lumvik::PickerController</name>
    <message>
        <source>Photos and videos are read from %1. None of these folders can be read, so there is nothing to show.</source>
        <translation>تُقرأ الصور والفيديوهات من %1. لا يمكن قراءة أي من هذه المجلدات، لذلك لا يوجد ما يُعرض.</translation>
    </message>
    <message>
        <source>the pictures and videos folders</source>
        <translation>مجلدي الصور والفيديوهات</translation>
    </message>
    <message>
        <source>%1 files are left out: this computer cannot read them.</source>
        <translation>لم تُعرض ملفات %1: لا يستطيع هذا الحاسوب قراءتها.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 و%2 غيرها</translation>
    </message>
    <message>
        <source>Files cut short are left out: %1.</source>
        <translation>لم تُعرض ملفات ناقصة: %1.</translation>
    </message>
    <message>
        <source>, </source>
        <translation>، </translation>
    </message>
    <message>
        <source>Files that cannot be read are left out: %1.</source>
        <translation>لم تُعرض ملفات لا يمكن قراءتها: %1.</translation>
    </message>
</context>
<context>
    <name>lumvik::ProjectCell</name>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>lumvik::ProjectController</name>
    <message>
        <source>The project %1 could not be deleted, and it stays with its files: %2</source>
        <translation>تعذّر حذف المشروع %1، فبقي بملفاته: %2</translation>
    </message>
    <message>
        <source>Do you watn to Delete this project?</source>
        <translation>هل تريد حذف هذا المشروع؟</translation>
    </message>
    <message>
        <source>No</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>نعم</translation>
    </message>
</context>
<context>
    <name>lumvik::RZProgress</name>
    <message>
        <source>%1%</source>
        <extracomment>The export&apos;s progress in percent; %1 is the number.</extracomment>
        <translation>%%1</translation>
    </message>
</context>
<context>
    <name>lumvik::ShareController</name>
    <message>
        <source>The exported movie is missing, so there is nothing to share.</source>
        <translation>الفيديو المصدَّر غير موجود، لذلك لا يوجد ما يُشارك.</translation>
    </message>
    <message>
        <source>The movie could not be copied for sharing. Is the disk full?</source>
        <translation>تعذر نسخ الفيديو للمشاركة. هل القرص ممتلئ؟</translation>
    </message>
    <message>
        <source>The movie could not be saved to %1.</source>
        <translation>تعذر حفظ الفيديو في %1.</translation>
    </message>
    <message>
        <source>The videos folder %1 cannot be made.</source>
        <translation>لا يمكن إنشاء مجلد الفيديوهات %1.</translation>
    </message>
    <message>
        <source>The movie is already saved as %1.</source>
        <translation>الفيديو محفوظ من قبل باسم %1.</translation>
    </message>
    <message>
        <source>The movie is on the clipboard, saved as %1.</source>
        <translation>الفيديو في الحافظة، ومحفوظ باسم %1.</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>تم الحفظ</translation>
    </message>
    <message>
        <source>Can&apos;t share video</source>
        <translation>تعذرت مشاركة الفيديو</translation>
    </message>
    <message>
        <source>Instagram not found</source>
        <translation>لم يُعثر على إنستغرام</translation>
    </message>
    <message>
        <source>Instagram&apos;s stories cannot be opened on this computer (%1), so nothing was shared.</source>
        <translation>لا يمكن فتح قصص إنستغرام على هذا الحاسوب (%1)، لذلك لم تتم مشاركة شيء.</translation>
    </message>
    <message>
        <source>The movie could not be read, so nothing was shared.</source>
        <translation>تعذرت قراءة الفيديو، لذلك لم تتم مشاركة شيء.</translation>
    </message>
    <message>
        <source>No file manager could be opened on %1.</source>
        <translation>تعذر فتح أي مدير ملفات على %1.</translation>
    </message>
</context>
<context>
    <name>lumvik::ShareScreen</name>
    <message>
        <source>Share</source>
        <translation>مشاركة</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Save to Videos</source>
        <translation>حفظ في الفيديوهات</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>حفظ باسم…</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>إظهار في المجلد</translation>
    </message>
    <message>
        <source>Copy the file</source>
        <translation>نسخ الملف</translation>
    </message>
    <message>
        <source>Copy text and link</source>
        <translation>نسخ النص والرابط</translation>
    </message>
    <message>
        <source>Instagram</source>
        <translation>إنستغرام</translation>
    </message>
    <message>
        <source>Instagram story</source>
        <translation>قصة إنستغرام</translation>
    </message>
    <message>
        <source>Snapchat</source>
        <translation>سناب شات</translation>
    </message>
</context>
<context>
    <name>lumvik::TabTemplateController</name>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>تم</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>القوالب</translation>
    </message>
</context>
<context>
    <name>lumvik::TemplateController</name>
    <message>
        <source>Follow us</source>
        <translation>تابعنا</translation>
    </message>
    <message>
        <source>The saved projects were not opened: their list is larger than this program reads. It is kept unchanged in the documents folder as &quot;%1&quot;; projects saved from now on start a new list.</source>
        <translation>لم تُفتح المشاريع المحفوظة: قائمتها أكبر مما يقرؤه هذا البرنامج. وهي محفوظة دون تغيير في مجلد المستندات باسم &quot;%1&quot;، والمشاريع التي تُحفظ من الآن تبدأ قائمة جديدة.</translation>
    </message>
    <message>
        <source>The saved projects could not all be read. The projects found before the damage are shown; the file as it was is kept in the documents folder as &quot;%1&quot;.</source>
        <translation>تعذرت قراءة كل المشاريع المحفوظة. تظهر المشاريع التي سبقت التلف، والملف كما كان محفوظ في مجلد المستندات باسم &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Lumvik</source>
        <translation>Lumvik</translation>
    </message>
    <message>
        <source>No page to follow is set (the setting %1).</source>
        <translation>لم تُحدَّد صفحة للمتابعة (الإعداد %1).</translation>
    </message>
    <message>
        <source>The page to follow, %1, is not a web address.</source>
        <translation>صفحة المتابعة %1 ليست عنوان ويب.</translation>
    </message>
</context>
<context>
    <name>lumvik::TextAnimationView</name>
    <message>
        <source>Speed</source>
        <translation>السرعة</translation>
    </message>
</context>
<context>
    <name>lumvik::TextFontView</name>
    <message>
        <source>Import</source>
        <translation>استيراد</translation>
    </message>
    <message>
        <source>English</source>
        <translation>إنجليزي</translation>
    </message>
    <message>
        <source>عربي</source>
        <translation>عربي</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>المفضلة</translation>
    </message>
</context>
<context>
    <name>lumvik::TextStrokeView</name>
    <message>
        <source>Width</source>
        <translation>العرض</translation>
    </message>
</context>
<context>
    <name>lumvik::TrimScreen</name>
    <message>
        <source>Trim</source>
        <translation>قص</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>تم</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>تشغيل</translation>
    </message>
</context>
<context>
    <name>lumvik::VXPhotosPickerViewController</name>
    <message>
        <source>Photos</source>
        <translation>الصور</translation>
    </message>
</context>
<context>
    <name>lumvik::VolumeView</name>
    <message>
        <source>Volume</source>
        <translation>مستوى الصوت</translation>
    </message>
</context>
</TS>
