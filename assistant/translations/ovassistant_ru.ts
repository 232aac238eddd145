<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>OvAssistantDialog</name>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>全部保存</source>
        <translation>Сохранить все</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>全是</source>
        <translation>Да для всех</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>全否</source>
        <translation>Нет для всех</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>Пропустить</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Отбросить</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Развернуть</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>不再提醒</source>
        <translation>Больше не напоминать</translation>
    </message>
</context>
<context>
    <name>OvAssistanter</name>
    <message>
        <source>转码助手</source>
        <translation>Перекодировщик</translation>
    </message>
    <message>
        <source>默认参数设置</source>
        <translation>Параметры по умолчанию</translation>
    </message>
    <message>
        <source>添加文件</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>空空如也！</source>
        <translation>Здесь пусто!</translation>
    </message>
    <message>
        <source>还没有要转码的任务</source>
        <translation>Заданий на перекодирование пока нет</translation>
    </message>
    <message>
        <source>源信息</source>
        <translation>Источник</translation>
    </message>
    <message>
        <source>      目标信息/状态</source>
        <translation>      Результат / состояние</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>选择视频文件</source>
        <translation>Выбор видеофайлов</translation>
    </message>
    <message>
        <source>确定删除转码任务吗？</source>
        <translation>Удалить задания перекодирования?</translation>
    </message>
    <message>
        <source>删除任务</source>
        <translation>Удалить задание</translation>
    </message>
    <message>
        <source>批量参数设置</source>
        <translation>Параметры выбранных</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>启动失败</source>
        <translation>Ошибка запуска</translation>
    </message>
    <message>
        <source>FFMpeg启动失败</source>
        <translation>Не удалось запустить FFmpeg</translation>
    </message>
    <message>
        <source>关闭程序</source>
        <translation>Закрытие программы</translation>
    </message>
    <message>
        <source>存在未完成任务，确定关闭？</source>
        <translation>Есть незавершённые задания. Всё равно закрыть?</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Свернуть</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Развернуть</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>OvTransDispatch</name>
    <message>
        <source>空间不足</source>
        <translation>Недостаточно места</translation>
    </message>
    <message>
        <source>目标磁盘空间不足，
请清理后重试</source>
        <translation>На целевом диске мало места,
освободите место и повторите</translation>
    </message>
    <message>
        <source>目标文件夹不可写</source>
        <translation>Папка недоступна для записи</translation>
    </message>
    <message>
        <source>目标文件夹不可写，
请修改目标文件夹</source>
        <translation>В целевую папку нельзя писать,
выберите другую папку</translation>
    </message>
</context>
<context>
    <name>OvVideoInfoDisplay</name>
    <message>
        <source>文件名称</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>排队中</source>
        <translation>В очереди</translation>
    </message>
    <message>
        <source>重新转码</source>
        <translation>Перекодировать снова</translation>
    </message>
    <message>
        <source>打开目标文件夹</source>
        <translation>Открыть папку результата</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>转换成功</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>转换失败</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>删除任务</source>
        <translation>Удалить задание</translation>
    </message>
    <message>
        <source>打开源文件夹</source>
        <translation>Открыть папку источника</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>日志</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>日志面板</source>
        <translation>Журнал</translation>
    </message>
</context>
<context>
    <name>OvVideoSet</name>
    <message>
        <source>目标文件夹：</source>
        <translation>Папка:</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>选择文件夹</source>
        <translation>Выбор папки</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>自适应</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>编码：</source>
        <translation>Кодек:</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Низкое</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Высокое</translation>
    </message>
    <message>
        <source>质量：</source>
        <translation>Качество:</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Своё</translation>
    </message>
    <message>
        <source>码率：</source>
        <translation>Битрейт:</translation>
    </message>
    <message>
        <source>帧率：</source>
        <translation>Кадр/с:</translation>
    </message>
    <message>
        <source>不变化</source>
        <translation>Без изменений</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>Ш</translation>
    </message>
    <message>
        <source>分辨率：</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>音频</source>
        <translation>Аудио</translation>
    </message>
    <message>
        <source>保留音频</source>
        <translation>Оставить звук</translation>
    </message>
    <message>
        <source>去掉音频</source>
        <translation>Убрать звук</translation>
    </message>
    <message>
        <source>规则：</source>
        <translation>Правило:</translation>
    </message>
</context>
</TS>
