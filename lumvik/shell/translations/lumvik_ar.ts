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
        <source>QuickTime movies (*.mov)</source>
        <translation>أفلام QuickTime ‏(*.mov)</translation>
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
    <name>ReviewPrompt</name>
    <message>
        <source>Rating Lumvik in a store is not available on this computer.</source>
        <translation>تقييم Lumvik في متجر غير متاح على هذا الحاسوب.</translation>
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
        <source>The saved projects could not all be read. The projects found before the damage are shown; the file as it was is kept in the documents folder as &quot;%1&quot;.</source>
        <translation>تعذرت قراءة كل المشاريع المحفوظة. تظهر المشاريع التي سبقت التلف، والملف كما كان محفوظ في مجلد المستندات باسم &quot;%1&quot;.</translation>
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
